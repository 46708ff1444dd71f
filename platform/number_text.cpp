#include "platform/number_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq {

std::string exactHexNumber(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    std::string text = negative ? "-" : "";
    if (biased == 0x7ff) return text + (mantissa != 0 ? "nan" : "inf");
    if (biased == 0 && mantissa == 0) return text + "0x0p+0";
    // Subnormals keep a leading 0 and the smallest exponent, as to_chars writes them.
    const int exponent = biased == 0 ? -1022 : biased - 1023;
    text += biased == 0 ? "0x0" : "0x1";
    int digits = 13;
    while (digits > 0 && (mantissa & 0xf) == 0) {
        mantissa >>= 4;
        --digits;
    }
    if (digits > 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%0*llx", digits, static_cast<unsigned long long>(mantissa));
        text += ".";
        text += hex;
    }
    text += exponent < 0 ? "p-" : "p+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

std::string shortestDecimal(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back as the value, as the
    // game's own reader reads them on every build.
    char scientific[40];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        double back = 0;
        if (parseNumber(scientific, back, NumberSign::MinusAllowed) && back == value) break;
    }
    // scientific is [-]D[.DDD]e±XX: its digits and its decimal exponent.
    const char* at = scientific;
    std::string sign;
    if (*at == '-') {
        sign = "-";
        ++at;
    }
    std::string digits;
    for (; *at != 'e'; ++at)
        if (*at != '.') digits += *at;
    const int exponent = std::atoi(at + 1);

    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    const int size = exponent < 0 ? -exponent : exponent;
    const std::string inScientific =
        mantissa + (exponent < 0 ? "e-" : "e+") + (size < 10 ? "0" : "") + std::to_string(size);

    const int count = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number is written with all its digits, as printf's %f does.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                digits.substr(static_cast<size_t>(exponent) + 1);
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // The shorter form; fixed when both are as long.
    return sign + (inScientific.size() < fixed.size() ? inScientific : fixed);
}

}  // namespace vq
