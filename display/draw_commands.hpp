#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "display/display_state.hpp"
#include "display/drawing_program.hpp"

namespace vq {

// Runs one drawing command string on the current graphics screen. The pen, the
// drawing colour, the scale and the angle carry over to the next string; a B or N
// prefix left at the end does not. A malformed string, or any string in mode 0,
// is "Illegal function call" (strokes drawn before the fault stay drawn).
void runDrawCommands(DisplayState& display, std::string_view commands);

DrawingProgram readDrawCommands(std::string_view commands);
void runDrawing(DisplayState& display, const DrawingProgram& program);

}  // namespace vq
