#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// Why a typed line did not convert. Extra text (a second field, letters after a
// number) only asks again; the other two name their error first.
enum class ConversionError { None, RedoFromStart, Overflow, TypeMismatch };

// One text field: a quoted string verbatim, or everything up to a comma with the
// trailing spaces dropped. Empty when anything but blanks follows the field.
std::optional<std::string> convertText(std::string_view line);

struct NumberConversion {
    ConversionError error = ConversionError::None;
    float value = 0;
};

// One number field: decimal with point and exponent (E or D), or &H, &O, &
// integers (16-bit two's complement from 32768 up), an optional type mark, the
// result rounded to single precision. An empty line gives 0.
NumberConversion convertNumber(std::string_view line);

// The message printed above "Redo from start", or nullptr when there is none.
const char* conversionMessage(ConversionError error);

}  // namespace vq
