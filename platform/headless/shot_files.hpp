#pragma once

#include <string>
#include <string_view>

#include "display/display_state.hpp"

namespace vq {

// A shot's name becomes a file name inside the output folder: letters, digits,
// '.', '-' and '_' only, so it cannot reach outside it.
bool isShotName(std::string_view name);

// Writes FOLDER/NAME.png (the screen as shown) and FOLDER/NAME.txt (the character
// grid), making the folder when needed. False, with a reason, when a file
// cannot be written.
bool writeShot(const DisplayState& display, const std::string& folder, const std::string& name,
               std::string& error);

}  // namespace vq
