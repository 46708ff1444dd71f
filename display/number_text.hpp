#pragma once

#include <string>

namespace vq {

// The digits of a single-precision number as the game prints them, without the
// sign place and the trailing blank: "185", ".5", "1E+07".
std::string numberDigits(float value);
// The whole printed item: sign place, digits, one blank.
std::string numberText(float value);

}  // namespace vq
