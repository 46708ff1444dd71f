#pragma once

#include <string>

#include "display/display_state.hpp"
#include "platform/headless/shot_names.hpp"

namespace vq {

// Writes FOLDER/NAME.png (the screen as shown) and FOLDER/NAME.txt (the character
// grid), making the folder when needed. False, with a reason, when a file
// cannot be written.
bool writeShot(const DisplayState& display, const std::string& folder, const std::string& name,
               std::string& error);

}  // namespace vq
