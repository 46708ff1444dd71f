#pragma once

#include <string>
#include <vector>

namespace vq {

// What the program sets up before anything else runs, and its arguments as UTF-8.
// On Windows the standard streams are put into binary mode (the tone log and the
// help are the same bytes as elsewhere) and the console shows UTF-8; the
// arguments come from the wide command line, whatever the code page. Elsewhere a
// file grown past the size limit, and a pipe closed by its reader, fail the
// write, reported like any other, instead of ending the program with a
// half-written file and no word.
std::vector<std::string> startProgram(int argc, char** argv);

}  // namespace vq
