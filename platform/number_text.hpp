#pragma once

#include <string>
#include <string_view>

namespace vq {

// Numbers as demos write and read them, the same in every build: the browser's
// C++ library has no floating-point to_chars or from_chars.

// The exact double as a hexadecimal floating-point number: 0x1.8p+1 is 3.
std::string exactHexNumber(double value);
// The shortest decimal that reads back as the same double, as std::to_chars
// writes it: 40, 12.5, 1e+06.
std::string shortestDecimal(double value);
// A finite number without a sign, decimal (3, 2.5, 1e3) or hexadecimal
// (0x1.8p+1); false for anything else, a number out of range included.
bool parseUnsignedNumber(std::string_view text, double& out);

}  // namespace vq
