// Any typed line either converts or is refused, as text and as a number; a
// number that converts is a finite single-precision value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/line_conversion.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The editor holds at most 255 characters; longer input is still fair game.
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto text = vq::convertText(line);
    if (text && text->size() > line.size()) __builtin_trap();
    const vq::NumberConversion number = vq::convertNumber(line);
    if (number.error == vq::ConversionError::None && !std::isfinite(number.value)) __builtin_trap();
    if (number.error != vq::ConversionError::None && number.value != 0) __builtin_trap();
    return 0;
}
