/*
 * Turns a single-precision number into printed text by rounding it to seven significant digits,
 * trimming trailing zeros and then placing the point or an exponent by hand. The sign is added
 * separately, because the digits are made from the absolute value.
 */
#include "display/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq {

std::string numberDigits(float value) {
    const double v = std::fabs(static_cast<double>(value));
    if (v == 0.0) return "0";

    // Nearest value with at most 7 significant digits: d1.d2..d7 x 10^x.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", v);
    std::string digits;
    for (const char* p = buffer; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponentOfFirst = std::atoi(std::strchr(buffer, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int n = static_cast<int>(digits.size());
    // For 12.5 the digits are 125 and the first exponent is 1, so n = 3 and e = -1.
    const int e = exponentOfFirst - (n - 1);  // value = digits x 10^e

    std::string out;
    // Plain notation is kept to seven places: 0.1234567 has e = -7 and stays .1234567, while
    // 0.01234567 has e = -8 and becomes 1.234567E-02.
    if (std::abs(e) > 7 || n + e > 7) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        const int x = n - 1 + e;
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
        out += exp;
    } else if (n + e <= 0) {
        out += '.';
        out.append(static_cast<size_t>(-(n + e)), '0');
        out += digits;
    } else if (e >= 0) {
        out = digits;
        out.append(static_cast<size_t>(e), '0');
    } else {
        const int whole = n + e;  // digits before the point
        out.append(digits, 0, static_cast<size_t>(whole));
        out += '.';
        out.append(digits, static_cast<size_t>(whole), std::string::npos);
    }
    return out;
}

std::string numberText(float value) {
    std::string text(1, value < 0 ? '-' : ' ');
    text += numberDigits(value);
    text += ' ';
    return text;
}

}  // namespace vq
