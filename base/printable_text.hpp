#pragma once

#include <string>
#include <string_view>

namespace vq {

// Text for a one-line message: control bytes (a NUL, a newline, an escape that
// would steer the terminal) are shown as \xHH, everything else as it is.
inline std::string printableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        }
    }
    return shown;
}

}  // namespace vq
