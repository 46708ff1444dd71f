#pragma once

#include <string>
#include <string_view>

namespace vq {

// Windows names files and windows in UTF-16; the game speaks UTF-8.
std::wstring wideOf(std::string_view utf8);
std::string utf8Of(std::wstring_view wide);

}  // namespace vq
