#pragma once

#include <string>

#include "display/display_state.hpp"

namespace vq {

// Saves the screen as the game holds it (its own resolution, the palette in
// force) as a PNG in the user's pictures folder, or else under the XDG data
// folder. Returns the path, or "" with a reason in error.
std::string saveScreenshot(const DisplayState& display, bool blinkOn, std::string& error);

}  // namespace vq
