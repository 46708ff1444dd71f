#pragma once

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace vq {

namespace standard_output_detail {

// The reason standard output first failed (errno), -1 for one without a reason,
// 0 while it has not failed.
inline int& firstFailure() {
    static int reason = 0;
    return reason;
}

}  // namespace standard_output_detail

// Writes what is in standard output's buffer out now. False once standard output
// has failed (a full disk, a reader that closed its pipe): the reason of the first
// failure is kept for the one message the program gives at its end.
inline bool flushStandardOutput() {
    int& failure = standard_output_detail::firstFailure();
    errno = 0;
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && failure == 0)
        failure = errno != 0 ? errno : -1;
    return failure == 0;
}

// Writes the text to standard output at once; false as flushStandardOutput.
inline bool putStandardOutput(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() &&
        standard_output_detail::firstFailure() == 0)
        standard_output_detail::firstFailure() = errno != 0 ? errno : -1;
    return flushStandardOutput();
}

// The errno of standard output's first failure, -1 when it gave none, 0 when it
// has not failed.
inline int standardOutputFailure() {
    return standard_output_detail::firstFailure();
}

}  // namespace vq
