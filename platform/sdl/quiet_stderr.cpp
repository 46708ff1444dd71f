/*
 * Points standard error at an in-memory file while the object lives. The destructor restores the
 * real stream, then replays only the lines starting with the program's own prefix. If setup fails,
 * standard error stays as it was.
 */
#include "platform/sdl/quiet_stderr.hpp"

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace vq {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    held_ = memfd_create("vardenquest-stderr", MFD_CLOEXEC);
    saved_ = held_ >= 0 ? dup(STDERR_FILENO) : -1;
    // A saved_ of -1 tells the destructor that nothing was redirected.
    if (saved_ >= 0 && dup2(held_, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
}

QuietStderr::~QuietStderr() {
    if (saved_ >= 0) {
        // Buffered text must reach the memory file before the switch, or it would escape the
        // filter.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        passOnOwnLines();
    }
    if (held_ >= 0) ::close(held_);
}

void QuietStderr::passOnOwnLines() const {
    std::string text;
    char bytes[4096];
    ssize_t got = 0;
    // The writes left the shared file offset at the end, so pread reads from explicit positions.
    while ((got = pread(held_, bytes, sizeof bytes, static_cast<off_t>(text.size()))) > 0)
        text.append(bytes, static_cast<std::size_t>(got));
    static constexpr std::string_view kOwn = "vardenquest: ";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // A last line without a newline ends with the text.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + at, end - at);
        if (line.starts_with(kOwn)) std::fwrite(line.data(), 1, line.size(), stderr);
        at = end;
    }
}

}  // namespace vq
