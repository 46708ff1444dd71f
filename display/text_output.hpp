#pragma once

#include <string_view>

#include "display/display_state.hpp"

namespace vq {

void printLine(DisplayState& display, std::string_view text);
void printInline(DisplayState& display, std::string_view text);
void printNumber(DisplayState& display, float value);
// The screens' usual way of placing a line: move the cursor there, then printLine.
void printAt(DisplayState& display, int row, int column, std::string_view text);

// Start a new line as printing does: column 1, next row or scroll the window.
void newLine(DisplayState& display);

}  // namespace vq
