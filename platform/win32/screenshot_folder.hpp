#pragma once

#include <filesystem>

namespace vq {

// Where Ctrl+F5 saves: the user's Pictures folder, or else
// %LOCALAPPDATA%\Vardenquest\Screenshots.
std::filesystem::path screenshotFolder();

}  // namespace vq
