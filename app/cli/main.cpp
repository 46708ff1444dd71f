// vardenquest: the game, and the tools of the people who make its pictures and tunes.
#include <csignal>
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
    return vq::runCommandLine(args);
}
