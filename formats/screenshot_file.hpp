#pragma once

#include <filesystem>
#include <string>

#include "display/display_state.hpp"

namespace vq {

// Saves the screen as the game holds it (its own resolution, the palette in
// force) as vardenquest-YYYYMMDD-HHMMSS.png in folder, made if need be, with
// -2, -3 ... when a shot of that second is there. Returns the path, or "" with
// a reason in error. The window hosts choose the folder.
std::string saveScreenshotIn(const std::filesystem::path& folder, const DisplayState& display,
                             bool blinkOn, std::string& error);

}  // namespace vq
