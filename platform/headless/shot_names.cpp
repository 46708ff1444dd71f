/*
 * Decides whether a string may serve as a shot's file name.
 */
#include "platform/headless/shot_names.hpp"

#include <cctype>

namespace vq {

bool isShotName(std::string_view name) {
    // "." and ".." would pass the character test below but name folders.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

}  // namespace vq
