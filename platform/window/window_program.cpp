#include "platform/window/window_program.hpp"

#ifndef _WIN32  // on Windows the game's one program holds its own window
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vq {

namespace {

// Beside the game in a build folder; in the game's own folder of helper programs
// once installed (the path from the installed game to it, set by the build).
#ifndef VQ_WINDOW_PROGRAM_INSTALLED
#define VQ_WINDOW_PROGRAM_INSTALLED "../libexec/vardenquest/vardenquest-window"
#endif
constexpr const char* kWindowProgram = "vardenquest-window";

}  // namespace

std::string startWindowProgram(char** argv) {
    namespace fs = std::filesystem;
    // Found from this program's own file, never from PATH or the environment:
    // the window program is part of the game that was installed, not whatever
    // a search happens to meet first.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "cannot find the game's own file to start its window: " + ec.message();
    const fs::path folder = self.parent_path();
    const fs::path places[] = {folder / kWindowProgram,
                               (folder / VQ_WINDOW_PROGRAM_INSTALLED).lexically_normal()};
    for (const fs::path& program : places) {
        if (access(program.c_str(), X_OK) != 0) continue;
        // What this process has buffered is its own; the window program starts afresh.
        std::fflush(stdout);
        std::fflush(stderr);
        execv(program.c_str(), argv);
        return "cannot start the window program " + program.string() + ": " + std::strerror(errno);
    }
    return "the window program is missing: neither " + places[0].string() + " nor " +
           places[1].string() + " can be run";
}

}  // namespace vq
#endif
