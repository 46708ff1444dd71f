#pragma once

#include <string_view>

namespace vq {

// Takes the first line off text, without its "\n" or a Windows "\r" before it, so
// a script or a demo saved on either kind of system reads the same.
inline std::string_view takeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace vq
