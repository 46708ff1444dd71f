#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

namespace vq {

// Two names the same but for the case of their ASCII letters, as key names in a
// script and device names on Windows are compared; any other byte must match.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace vq
