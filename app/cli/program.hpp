#pragma once

namespace vq {

// What both of the game's programs do with their command line: run it, and
// report a standard output that could not take what was written to it. Returns
// the exit status.
int runProgram(int argc, char** argv);

}  // namespace vq
