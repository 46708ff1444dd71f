#pragma once

#include <string>
#include <string_view>

#include "base/line_source.hpp"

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

// The lines of a text already in memory (a page's fetched demo, a test's).
// The text must outlive the source.
class TextLines : public LineSource {
public:
    explicit TextLines(std::string_view text, size_t maxLineBytes)
        : text_(text), maxLineBytes_(maxLineBytes) {}
    Got next(std::string& line, std::string&) override {
        if (text_.empty()) return Got::End;
        const std::string_view taken = takeLine(text_);
        if (taken.size() > maxLineBytes_) {
            line.assign(taken.substr(0, maxLineBytes_));
            return Got::TooLong;
        }
        line.assign(taken);
        return Got::Line;
    }

private:
    std::string_view text_;
    size_t maxLineBytes_;
};

}  // namespace vq
