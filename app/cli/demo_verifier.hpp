#pragma once

#include <string>

#include "app/cli/run_summary.hpp"

namespace vq {

// Replays the demo in FILE headless, as fast as it goes, and sums its run up;
// a demo that cannot be read, is malformed or parts from its run is a summary
// with its error ("demo line N: ..."). Safe to call from many threads at once.
RunSummary verifyDemo(const std::string& path);

}  // namespace vq
