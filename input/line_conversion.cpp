#include "input/line_conversion.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/fatal_error.hpp"

namespace vq {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void skipBlanks(std::string_view line, size_t& at) {
    while (at < line.size() && isBlank(line[at])) ++at;
}

bool onlyBlanksFrom(std::string_view line, size_t at) {
    skipBlanks(line, at);
    return at == line.size();
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// &H, &O or & and their digits: a 16-bit value, read as two's complement.
NumberConversion readRadixInteger(std::string_view line, size_t& at) {
    ++at;  // the '&'
    int radix = 8;
    if (at < line.size() && (line[at] == 'H' || line[at] == 'h')) {
        radix = 16;
        ++at;
    } else if (at < line.size() && (line[at] == 'O' || line[at] == 'o')) {
        ++at;
    }
    int32_t value = 0;
    bool overflow = false;
    while (at < line.size() && digitValue(line[at]) < radix) {
        value = value * radix + digitValue(line[at]);
        if (value > 0xFFFF) {
            overflow = true;
            value = 0xFFFF;
        }
        ++at;
    }
    if (overflow) return {ConversionError::Overflow, 0};
    if (value >= 0x8000) value -= 0x10000;
    return {ConversionError::None, static_cast<float>(value)};
}

// The decimal form: sign, digits, point, exponent. The significant digits are
// gathered into one normalised text so that the one rounding to single precision
// is done by the library, correctly.
NumberConversion readDecimal(std::string_view line, size_t& at) {
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        negative = line[at] == '-';
        ++at;
    }
    // Digits beyond these cannot move the single-precision result, except to
    // break a tie: one stands for all that were dropped.
    constexpr int kKeptDigits = 100;
    std::array<char, kKeptDigits + 1> digits{};
    int digitCount = 0;
    int64_t pointExponent = 0;  // the power of ten of the last digit kept
    bool anyDigit = false;
    bool seenPoint = false;
    bool droppedNonZero = false;
    while (at < line.size()) {
        const char c = line[at];
        if (isDigit(c)) {
            anyDigit = true;
            if (digitCount == kKeptDigits) {
                droppedNonZero = droppedNonZero || c != '0';
                if (!seenPoint) ++pointExponent;
            } else {
                if (digitCount > 0 || c != '0') digits[digitCount++] = c;
                if (seenPoint) --pointExponent;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        ++at;
    }
    if (!anyDigit) return {ConversionError::RedoFromStart, 0};

    int64_t exponent = 0;
    if (at < line.size() &&
        (line[at] == 'E' || line[at] == 'e' || line[at] == 'D' || line[at] == 'd')) {
        ++at;
        bool exponentNegative = false;
        if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
            exponentNegative = line[at] == '-';
            ++at;
        }
        while (at < line.size() && isDigit(line[at])) {
            // Far beyond any single-precision exponent; saturate.
            if (exponent < 100000) exponent = exponent * 10 + (line[at] - '0');
            ++at;
        }
        if (exponentNegative) exponent = -exponent;
    }
    if (digitCount == 0) return {ConversionError::None, 0.0f};

    // The value is 0.d1d2...dn x 10^(n + pointExponent + exponent).
    const int64_t leadExponent = digitCount + pointExponent + exponent;  // of 0.d1...
    if (leadExponent > 40) return {ConversionError::Overflow, 0};
    if (leadExponent < -60) return {ConversionError::None, 0.0f};

    std::array<char, kKeptDigits + 40> text{};
    int length = 0;
    text[length++] = '.';
    for (int i = 0; i < digitCount; ++i) text[length++] = digits[i];
    if (droppedNonZero) text[length++] = '1';
    text[length++] = 'e';
    const auto written =
        std::to_chars(text.data() + length, text.data() + text.size(), leadExponent);
    length = static_cast<int>(written.ptr - text.data());

    // strtof rather than from_chars, which not every C++ library has for floats.
    // The text is always in this one form, and the program never changes its C
    // locale, so the point is a point. Too small for single precision leaves a
    // denormal or nothing; too large gives infinity.
    const float value = std::strtof(text.data(), nullptr);
    if (std::isinf(value)) return {ConversionError::Overflow, 0};
    return {ConversionError::None, negative ? -value : value};
}

}  // namespace

std::optional<std::string> convertText(std::string_view line) {
    size_t at = 0;
    skipBlanks(line, at);
    if (at < line.size() && line[at] == '"') {
        const size_t close = line.find('"', at + 1);
        const size_t end = close == std::string_view::npos ? line.size() : close;
        std::string text(line.substr(at + 1, end - at - 1));
        if (close != std::string_view::npos && !onlyBlanksFrom(line, close + 1))
            return std::nullopt;
        return text;
    }
    if (line.find(',', at) != std::string_view::npos) return std::nullopt;  // a second field
    size_t end = line.size();
    while (end > at && line[end - 1] == ' ') --end;
    return std::string(line.substr(at, end - at));
}

NumberConversion convertNumber(std::string_view line) {
    size_t at = 0;
    skipBlanks(line, at);
    if (at == line.size()) return {ConversionError::None, 0.0f};

    NumberConversion result = line[at] == '&' ? readRadixInteger(line, at) : readDecimal(line, at);
    if (result.error != ConversionError::None) return result;

    if (at < line.size()) {
        const char mark = line[at];
        if (mark == '%') {
            const float v = result.value;
            if (v != std::floor(v) || v < -32768.0f || v > 32767.0f)
                return {ConversionError::TypeMismatch, 0};
            ++at;
        } else if (mark == '!' || mark == '#' || mark == '&') {
            ++at;
        }
    }
    if (!onlyBlanksFrom(line, at)) return {ConversionError::RedoFromStart, 0};
    return result;
}

const char* conversionMessage(ConversionError error) {
    switch (error) {
        case ConversionError::Overflow:
            return kOverflow;
        case ConversionError::TypeMismatch:
            return "Type mismatch";
        default:
            return nullptr;
    }
}

}  // namespace vq
