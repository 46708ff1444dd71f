#pragma once

#include <optional>
#include <string>

namespace vq {

// The whole of a file the command line was given to read; nothing when it cannot
// be opened or read to its end.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace vq
