#pragma once

#include <string>

namespace vq {

// Key strings of the keys the game reads: one character, or character 0 plus
// the PC scan code.
inline const std::string kKeyUp{'\0', 'H'};
inline const std::string kKeyDown{'\0', 'P'};
inline const std::string kKeyLeft{'\0', 'K'};
inline const std::string kKeyRight{'\0', 'M'};
inline const std::string kKeyEnter{"\r"};
inline const std::string kKeyEsc{"\x1b"};

}  // namespace vq
