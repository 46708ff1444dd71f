// vardenquest: the game, and the tools of the people who make its pictures and tunes.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file grown past the size limit fails its write, reported like any other,
    // instead of ending the program with a half-written file.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = vq::runCommandLine(args);
    // The help, the picture list and the tune's tone log go to standard output:
    // one that could not take them (a full disk, a closed pipe) is a failed write.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "vardenquest: cannot write standard output%s%s\n",
                     error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
        return status != 0 ? status : 1;
    }
    return status;
}
