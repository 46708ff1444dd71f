#pragma once

#include <stdexcept>
#include <string>

namespace vq {

// A misuse of a screen or sound service. The run stops with the message on a new
// row, where it happened, "Hit any key to return to system", a key, status 1.
class FatalError : public std::runtime_error {
public:
    FatalError(std::string message, std::string where)
        : std::runtime_error(message), message_(std::move(message)), where_(std::move(where)) {}
    const std::string& message() const { return message_; }
    const std::string& where() const { return where_; }

private:
    std::string message_;
    std::string where_;
};

inline constexpr const char* kIllegalFunctionCall = "Illegal function call";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kOutOfMemory = "Out of memory";

[[noreturn]] inline void illegalFunctionCall(std::string where) {
    throw FatalError(kIllegalFunctionCall, std::move(where));
}

// The program ends normally (Quit, Esc, the last key of the ending, *Break*,
// a closed window) with this exit status.
struct ProgramExit {
    int status = 0;
};

}  // namespace vq
