#include "platform/program_start.hpp"

#ifndef _WIN32  // the Windows start is in platform/win32/
#include <csignal>

namespace vq {

std::vector<std::string> startProgram(int argc, char** argv) {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // A closed pipe fails the write, told once like a full disk, instead of
    // ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace vq
#endif
