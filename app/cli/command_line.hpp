#pragma once

#include <string>
#include <vector>

namespace vq {

// The whole command line of vardenquest; returns the exit status.
int runCommandLine(const std::vector<std::string>& args);

}  // namespace vq
