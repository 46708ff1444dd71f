#pragma once

#include <string>
#include <vector>

namespace vq {

// vardenquest tune [OPTION]... STRING...: plays music strings offline from the
// start values and writes what they queued. Returns the exit status.
int runTuneCommand(const std::vector<std::string>& args);

}  // namespace vq
