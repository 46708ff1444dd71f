#pragma once

#include <string_view>

namespace vq {

// A shot's name becomes a file name inside the output folder: letters, digits,
// '.', '-' and '_' only, so it cannot reach outside it.
bool isShotName(std::string_view name);

}  // namespace vq
