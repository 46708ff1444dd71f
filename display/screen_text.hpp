#pragma once

#include <cstdint>
#include <string>

#include "display/display_state.hpp"

namespace vq {

// The character a text cell shows: in graphics modes the last one printed into
// it since the screen was cleared (a blank when none).
uint8_t gridCharacter(const DisplayState& display, int row, int column);
// The whole character grid as UTF-8, one line a text row.
std::string screenText(const DisplayState& display);
// The same into out, which keeps its storage from one screen to the next.
void screenText(const DisplayState& display, std::string& out);

}  // namespace vq
