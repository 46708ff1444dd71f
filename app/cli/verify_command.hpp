#pragma once

#include <string>
#include <vector>

namespace vq {

// vardenquest verify [--json] [--jobs N] FILE...: replays every demo headless
// and prints what each run did, in the order of the files; returns 0 when all
// are valid demos of this version, 2 when any is not.
int runVerifyCommand(const std::vector<std::string>& args);

}  // namespace vq
