#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/number_text.hpp"

namespace vq {

namespace {

// Past this many significant digits a decimal keeps only whether any of the
// rest is not 0: no double or halfway point between two needs more than 767.
constexpr int kKeptDigits = 800;
// Exponents are taken up to this size; past it any number is 0 or too large.
constexpr int64_t kExponentCap = 1'000'000'000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// [+-]digits after an e or p; false when there are no digits.
bool readExponent(std::string_view s, size_t& at, int64_t& exponent) {
    bool negative = false;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
    if (at >= s.size() || !isDigit(s[at])) return false;
    int64_t value = 0;
    for (; at < s.size() && isDigit(s[at]); ++at)
        if (value < kExponentCap) value = value * 10 + (s[at] - '0');
    exponent = negative ? -value : value;
    return true;
}

// (The browser's C++ library has no std::bit_cast.)
double fromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t bitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr uint64_t kLargestFiniteBits = 0x7FEFFFFFFFFFFFFFull;

// m x 2^x, and a little more when `more`, as the nearest double (ties to
// even); false when it is too large, or nothing but 0 from a value that is not.
bool roundBinary(uint64_t m, int64_t x, bool more, double& out) {
    if (m == 0) {
        out = 0;
        return true;
    }
    const int length = 64 - std::countl_zero(m);
    const int64_t lead = x + length - 1;  // the exponent of the leading bit
    if (lead > 1023) return false;
    // The exponent of the result's last bit: 52 below its leading bit, or the
    // subnormals' fixed one.
    int64_t unit = lead - 52 < -1074 ? -1074 : lead - 52;
    const int64_t shift = unit - x;
    uint64_t q = 0;
    if (shift <= 0) {
        q = m << -shift;
    } else {
        bool up = false;
        if (shift < 64) {
            q = m >> shift;
            const uint64_t rest = m & ((uint64_t{1} << shift) - 1);
            const uint64_t half = uint64_t{1} << (shift - 1);
            up = rest > half || (rest == half && (more || (q & 1)));
        } else if (shift == 64) {
            const uint64_t half = uint64_t{1} << 63;
            up = m > half || (m == half && more);
        }
        if (up) ++q;
    }
    if (q == uint64_t{1} << 53) {
        q >>= 1;
        ++unit;
    }
    if (q == 0) return false;
    if (q < uint64_t{1} << 52) {
        out = fromBits(q);  // a subnormal
        return true;
    }
    const int64_t biased = unit + 1075;
    if (biased >= 0x7ff) return false;
    out = fromBits(static_cast<uint64_t>(biased) << 52 | (q & ((uint64_t{1} << 52) - 1)));
    return true;
}

bool readHex(std::string_view s, size_t at, double& out) {
    uint64_t m = 0;
    int64_t x = 0;
    bool more = false, anyDigit = false, point = false;
    int kept = 0;  // significant hex digits in m
    for (; at < s.size(); ++at) {
        if (s[at] == '.' && !point) {
            point = true;
            continue;
        }
        const int v = hexValue(s[at]);
        if (v < 0) break;
        anyDigit = true;
        if (kept < 16 && (kept > 0 || v != 0)) {
            m = m << 4 | static_cast<uint64_t>(v);
            ++kept;
            if (point) x -= 4;
        } else if (kept >= 16) {
            more = more || v != 0;
            if (!point) x += 4;
        } else if (point) {
            x -= 4;  // a leading zero after the point
        }
    }
    if (!anyDigit) return false;
    if (at < s.size() && (s[at] == 'p' || s[at] == 'P')) {
        int64_t exponent = 0;
        if (!readExponent(s, ++at, exponent)) return false;
        x += exponent;
    }
    if (at != s.size()) return false;
    return roundBinary(m, x, more, out);
}

// Whole numbers of up to 5440 bits, enough for any digit string kept, times
// any power of five and two the search below compares it with.
class Big {
public:
    static constexpr int kLimbs = 170;

    void setSmall(uint64_t v) {
        size_ = 0;
        for (; v != 0; v >>= 32) limb_[size_++] = static_cast<uint32_t>(v);
    }
    void multiplyAdd(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const uint64_t product = uint64_t{limb_[i]} * factor + carry;
            limb_[i] = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limb_[size_++] = static_cast<uint32_t>(carry);
    }
    void multiply(const Big& a, uint64_t b) {  // this = a x b
        const uint64_t lo = b & 0xffffffffu, hi = b >> 32;
        size_ = a.size_ + 2;
        limb_.fill(0);
        for (int i = 0; i < a.size_; ++i) {
            uint64_t carry = 0;
            for (int j = 0; j < 2; ++j) {
                const uint64_t product =
                    uint64_t{a.limb_[i]} * (j == 0 ? lo : hi) + limb_[i + j] + carry;
                limb_[i + j] = static_cast<uint32_t>(product);
                carry = product >> 32;
            }
            for (int k = i + 2; carry != 0; ++k) {
                const uint64_t sum = uint64_t{limb_[k]} + carry;
                limb_[k] = static_cast<uint32_t>(sum);
                carry = sum >> 32;
            }
        }
        trim();
    }
    void multiplyByPowerOfFive(int64_t n) {
        for (; n >= 13; n -= 13) multiplyAdd(1220703125u, 0);  // 5^13
        uint32_t rest = 1;
        for (; n > 0; --n) rest *= 5;
        multiplyAdd(rest, 0);
    }
    void shiftLeft(int64_t bits) {
        const auto words = static_cast<int>(bits / 32);
        const int within = static_cast<int>(bits % 32);
        if (size_ == 0) return;
        if (within != 0) {
            uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const uint32_t v = limb_[i];
                limb_[i] = v << within | carry;
                carry = v >> (32 - within);
            }
            if (carry != 0) limb_[size_++] = carry;
        }
        if (words > 0) {
            for (int i = size_ - 1; i >= 0; --i) limb_[i + words] = limb_[i];
            for (int i = 0; i < words; ++i) limb_[i] = 0;
            size_ += words;
        }
    }
    friend int compare(const Big& a, const Big& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
        return 0;
    }

private:
    void trim() {
        while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
    }
    std::array<uint32_t, kLimbs> limb_{};
    int size_ = 0;
};

// The significant digits of a decimal: value = digits x 10^exponent.
struct DecimalDigits {
    std::array<char, kKeptDigits + 1> digit{};
    int count = 0;
    int64_t exponent = 0;
};

// Compares digits x 10^e with the halfway point above the double of bits b,
// (2m + 1) x 2^(k - 1) where the double is m x 2^k.
int compareWithHalfway(const DecimalDigits& d, const Big& scaled, uint64_t bits) {
    const uint64_t biased = bits >> 52, fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t m = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
    const int64_t k = biased == 0 ? -1074 : static_cast<int64_t>(biased) - 1075;
    Big left, right;
    int64_t twos = 0;  // of left over right
    if (d.exponent >= 0) {
        left = scaled;  // digits x 5^e
        right.setSmall(2 * m + 1);
        twos = d.exponent - (k - 1);
    } else {
        // digits / 10^n against (2m + 1) x 2^(k-1): digits against (2m + 1) x 5^n x 2^(k-1+n).
        left.setSmall(0);
        for (int i = 0; i < d.count; ++i) left.multiplyAdd(10, static_cast<uint32_t>(d.digit[i]));
        right.multiply(scaled, 2 * m + 1);  // scaled is 5^n
        twos = -(k - 1 - d.exponent);
    }
    if (twos > 0) left.shiftLeft(twos);
    if (twos < 0) right.shiftLeft(-twos);
    return compare(left, right);
}

// Roughly the value, from its first 19 digits.
double estimateOf(const DecimalDigits& d) {
    uint64_t leading = 0;
    const int taken = d.count < 19 ? d.count : 19;
    for (int i = 0; i < taken; ++i) leading = leading * 10 + static_cast<uint64_t>(d.digit[i]);
    const double exponent = static_cast<double>(d.exponent + (d.count - taken));
    const double half = std::trunc(exponent / 2);
    return static_cast<double>(leading) * std::pow(10.0, half) * std::pow(10.0, exponent - half);
}

// The nearest double to a decimal too long or too far from 1 to be worked out
// in doubles: the double whose halfway points below and above hold it, found
// by halving the range of doubles with exact comparisons.
double nearestDouble(const DecimalDigits& d) {
    Big scaled;
    if (d.exponent >= 0) {
        scaled.setSmall(0);
        for (int i = 0; i < d.count; ++i) scaled.multiplyAdd(10, static_cast<uint32_t>(d.digit[i]));
        scaled.multiplyByPowerOfFive(d.exponent);
    } else {
        scaled.setSmall(1);
        scaled.multiplyByPowerOfFive(-d.exponent);
    }
    // The first double whose halfway point above is not below the value,
    // looked for near an estimate in doubles when the estimate brackets it (how
    // close it comes may differ between builds; the answer does not).
    uint64_t low = 0, high = kLargestFiniteBits + 1;
    const double estimate = estimateOf(d);
    if (estimate > 0 && estimate <= std::numeric_limits<double>::max()) {
        constexpr uint64_t kReach = 64;
        const uint64_t near = bitsOf(estimate);
        const uint64_t from = near > kReach ? near - kReach : 0;
        const uint64_t to =
            near + kReach > kLargestFiniteBits ? kLargestFiniteBits + 1 : near + kReach;
        if ((from == 0 || compareWithHalfway(d, scaled, from - 1) > 0) &&
            (to > kLargestFiniteBits || compareWithHalfway(d, scaled, to) <= 0)) {
            low = from;
            high = to;
        }
    }
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (compareWithHalfway(d, scaled, middle) <= 0)
            high = middle;
        else
            low = middle + 1;
    }
    // A value at the halfway point itself goes to the even one.
    if (low <= kLargestFiniteBits && (low & 1) && compareWithHalfway(d, scaled, low) == 0) ++low;
    return fromBits(low);
}

bool readDecimal(std::string_view s, size_t at, double& out) {
    DecimalDigits d;
    bool anyDigit = false, point = false, more = false;
    int64_t pointShift = 0;  // of the digits kept, against the written point
    for (; at < s.size(); ++at) {
        const char c = s[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c)) break;
        anyDigit = true;
        if (d.count == 0 && c == '0') {
            if (point) --pointShift;
            continue;
        }
        if (d.count < kKeptDigits) {
            d.digit[d.count++] = static_cast<char>(c - '0');
            if (point) --pointShift;
        } else {
            more = more || c != '0';
            if (!point) ++pointShift;
        }
    }
    if (!anyDigit) return false;
    int64_t exponent = 0;
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
        if (!readExponent(s, ++at, exponent)) return false;
    }
    if (at != s.size()) return false;
    if (d.count == 0) {
        out = 0;
        return true;
    }
    d.exponent = exponent + pointShift;
    // The digits past those kept only say that the value lies above them.
    if (more) {
        d.digit[d.count++] = 1;
        --d.exponent;
    }
    while (d.count > 1 && d.digit[d.count - 1] == 0) {
        --d.count;
        ++d.exponent;
    }
    const int64_t lead = d.exponent + d.count - 1;  // of the leading digit
    if (lead > 309) return false;                   // above the largest double
    if (lead < -325) return false;                  // nothing but 0
    // Up to 15 digits and a power of ten up to 10^22 are exact doubles: one
    // rounding of the product or quotient is the nearest double.
    if (d.count <= 15 && d.exponent >= -22 && d.exponent <= 22) {
        double whole = 0;
        for (int i = 0; i < d.count; ++i) whole = whole * 10 + d.digit[i];
        double power = 1;
        for (int64_t i = 0; i < (d.exponent < 0 ? -d.exponent : d.exponent); ++i) power *= 10;
        out = d.exponent < 0 ? whole / power : whole * power;
        return true;
    }
    out = nearestDouble(d);
    if (out == std::numeric_limits<double>::infinity() || fromBits(0) == out) {
        return false;  // too large, or nothing but 0
    }
    return true;
}

}  // namespace

bool parseNumber(std::string_view text, double& out, NumberSign sign) {
    size_t at = 0;
    bool negative = false;
    if (sign == NumberSign::MinusAllowed && !text.empty() && text[0] == '-') {
        negative = true;
        at = 1;
    }
    double value = 0;
    const bool hex =
        text.size() >= at + 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X');
    if (!(hex ? readHex(text, at + 2, value) : readDecimal(text, at, value))) return false;
    out = negative ? -value : value;
    return true;
}

bool parseUnsignedNumber(std::string_view text, double& out) {
    return parseNumber(text, out, NumberSign::None);
}

}  // namespace vq
