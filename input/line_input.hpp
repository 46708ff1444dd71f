#pragma once

#include <string>
#include <string_view>

#include "core/machine.hpp"

namespace vq {

// Prints the prompt (and "? " when askMark is set) at the cursor, lets the
// player type and edit a line, and returns it as one text field. A line that
// does not convert is answered with "Redo from start" and asked again.
// Ctrl+C or Ctrl+Break prints "*Break*" and ends the program.
std::string inputLine(Machine& machine, std::string_view prompt, bool askMark);

// The same for one number, rounded to single precision; "Overflow" or "Type
// mismatch" stand above "Redo from start" when the conversion names an error.
float inputNumber(Machine& machine, std::string_view prompt, bool askMark);

}  // namespace vq
