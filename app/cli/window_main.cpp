// vardenquest-window: the game in its window. The game's own program starts it,
// with the command line it was given, for every run that needs a window; it is
// the only program of the game that loads SDL.
#include "app/cli/program.hpp"

int main(int argc, char** argv) {
    return vq::runProgram(argc, argv);
}
