#pragma once

#include <string_view>
#include <vector>

#include "display/named_picture.hpp"

namespace vq {

// Every named picture of the game, from the lists of the modules that draw them.
const std::vector<NamedPicture>& pictureCatalog();

// The picture of that name, or null. Names are lower case with hyphens; the
// camelCase names of earlier versions (wizardPortrait) still find theirs.
const NamedPicture* findPicture(std::string_view name);

}  // namespace vq
