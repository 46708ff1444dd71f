#pragma once

#include <string>
#include <string_view>

namespace vq {

// Numbers as demos write and read them, the same in every build: the browser's
// C++ library has no floating-point to_chars or from_chars, and the C
// libraries' strtod differ at the edges (a subnormal is out of range to one).

// The exact double as a hexadecimal floating-point number: 0x1.8p+1 is 3.
std::string exactHexNumber(double value);
// The shortest decimal that reads back as the same double, as std::to_chars
// writes it: 40, 12.5, 1e+06.
std::string shortestDecimal(double value);
// Every reader of the game's files and options reads numbers here, so a demo,
// a script or an option reads the same on every build: natively, under
// WebAssembly and under MinGW, whatever their C libraries do.
//
// A number is decimal (3, 2.5, .5, 1e3, 7.e-2) or hexadecimal floating point
// (0x1.8p+1, 0xa, 0x.8P-3), of any length, read as the nearest double, ties to
// even; a subnormal is read as one. False for anything else: spaces, a sign
// where none is taken, "inf" and "nan", a number too large for a double, and
// one too small to be anything but 0 (0 itself, however written, is read).
enum class NumberSign {
    None,          // no sign
    MinusAllowed,  // a '-' in front (never a '+')
};
bool parseNumber(std::string_view text, double& out, NumberSign sign);
// A number without a sign.
bool parseUnsignedNumber(std::string_view text, double& out);

}  // namespace vq
