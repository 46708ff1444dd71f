#pragma once

#include <string>

namespace vq {

// The window, SDL and the libraries SDL pulls in live in a program of their own,
// so that a headless run and the tools start without loading any of them. The
// game's own program hands a run that needs a window over to it: this replaces
// the process with the window program, given the same arguments (the process,
// its id, its standard streams and signals stay the player's). It returns only
// when that cannot be done, with the reason.
std::string startWindowProgram(char** argv);

}  // namespace vq
