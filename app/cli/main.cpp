// vardenquest: the game, and the tools of the people who make its pictures and tunes.
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vq::runCommandLine(args);
}
