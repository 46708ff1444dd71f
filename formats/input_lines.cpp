/*
 * Cuts a regular file into lines while holding a single block of it. open must succeed before the
 * first next; next scans from at_ for a newline and has fill load another block once at_ reaches
 * end_. These two and eof_ are the whole reading position, so a line may begin in one block and
 * end in another.
 */
#include "formats/input_lines.hpp"

#include <cerrno>
#include <cstring>

#include "formats/file_path.hpp"
#include "formats/input_file.hpp"

namespace vq {

namespace {

constexpr size_t kBlockBytes = 65536;

}  // namespace

FileLines::FileLines(std::string path, size_t maxLineBytes)
    : path_(std::move(path)), maxLineBytes_(maxLineBytes) {}

bool FileLines::open(std::string& error) {
    if (!checkReadableFile(path_, error)) return false;
    errno = 0;
    file_.reset(openFile(path_, "rb"));
    if (!file_) {
        error = "cannot read " + path_ + ": " + std::strerror(errno);
        return false;
    }
    block_ = std::make_unique<char[]>(kBlockBytes);
    return true;
}

bool FileLines::fill(std::string& error) {
    at_ = 0;
    end_ = std::fread(block_.get(), 1, kBlockBytes, file_.get());
    if (std::ferror(file_.get())) {
        error = "cannot read " + path_ + ": " + (errno != 0 ? std::strerror(errno) : "read error");
        return false;
    }
    // A file of exactly 65536 bytes does not set this on its full read; the next fill gets 0 bytes
    // and does.
    if (end_ < kBlockBytes) eof_ = true;
    return true;
}

LineSource::Got FileLines::next(std::string& line, std::string& error) {
    // One byte past the bound for a Windows "\r", one more to tell a line too long.
    const size_t kept = maxLineBytes_ + 2;
    line.clear();
    bool any = false;  // a last line without "\n" is a line; nothing after the last "\n" is not
    for (;;) {
        if (at_ == end_) {
            if (eof_) {
                if (dropUnended_) return Got::End;
                break;
            }
            if (!fill(error)) return Got::Failed;
            if (end_ == 0) {
                if (dropUnended_) return Got::End;
                break;
            }
        }
        any = true;
        const char* start = block_.get() + at_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - at_));
        const size_t length = newline ? static_cast<size_t>(newline - start) : end_ - at_;
        const size_t room = kept - line.size();
        line.append(start, length < room ? length : room);
        // Skips the whole run, stored or not, so the call after a TooLong starts at the following
        // line.
        at_ += length;
        if (newline) {
            ++at_;
            break;
        }
    }
    if (!any) return Got::End;
    // With maxLineBytes_ 4, kept is 6: "abcd\r" loses its "\r" and is a line, while "abcdefgh" is
    // held as 6 bytes and comes back as "abcd", TooLong.
    if (line.size() < kept && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLineBytes_) {
        line.resize(maxLineBytes_);
        return Got::TooLong;
    }
    return Got::Line;
}

}  // namespace vq
