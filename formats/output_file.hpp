#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vq {

// A file that appears whole or not at all. The bytes go to a temporary file
// beside the target; every write, the flush and the close are checked, and only
// a complete file is renamed over the target. A target that exists and is not a
// regular file (a terminal, a pipe, /dev/null) is written in place, still checked.
// The first failure is kept as "cannot write PATH: reason"; later writes do nothing.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();  // a file never committed leaves nothing behind
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool write(const void* bytes, std::size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    // Records a failure found by the caller, such as a library's own error.
    void fail(const std::string& reason);

    // Flushes, closes and puts the file in place; false (see error()) on any failure.
    bool commit();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    void failFromErrno(int savedErrno);
    void discard();

    std::string path_;
    std::string target_;     // path_, or the file a symbolic link names
    std::string temporary_;  // empty when writing in place
    std::FILE* file_ = nullptr;
    std::string error_;
};

// Writes the bytes as the whole of the file at path; false with "cannot write PATH:
// reason" in error.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace vq
