#pragma once

#include <cstddef>
#include <string>

namespace vq {

// Lines of a text taken one at a time, so a reader holds one line, never the
// whole text. A line ends at "\n"; a Windows "\r" before it is dropped, so a
// file saved on either kind of system reads the same.
class LineSource {
public:
    enum class Got {
        Line,     // the next line is in `line`
        End,      // there are no more lines
        TooLong,  // the line runs past the bound: `line` holds its start
        Failed,   // the text could not be read: why is in `error`
    };
    virtual ~LineSource() = default;
    virtual Got next(std::string& line, std::string& error) = 0;
};

}  // namespace vq
