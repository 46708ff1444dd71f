#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "base/line_source.hpp"

namespace vq {

// The lines of a regular file, read a block at a time: however long the file,
// it holds one block and one line of at most maxLineBytes. A folder, a pipe or
// a device is refused as readWholeFile refuses it.
class FileLines : public LineSource {
public:
    FileLines(std::string path, size_t maxLineBytes);
    // A last line without its "\n" was cut off as it was written (a journal
    // whose writer was killed): it is dropped, never taken as a line.
    void dropUnendedLastLine() { dropUnended_ = true; }
    // Opens the file; false with "cannot read PATH: reason" in error.
    bool open(std::string& error);
    Got next(std::string& line, std::string& error) override;
    // Lets go of the file before its end, which then reads as the end.
    void close() {
        file_.reset();
        at_ = end_ = 0;
        eof_ = true;
    }

private:
    bool fill(std::string& error);

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    size_t maxLineBytes_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::unique_ptr<char[]> block_;
    size_t at_ = 0, end_ = 0;
    bool eof_ = false;
    bool dropUnended_ = false;
};

}  // namespace vq
