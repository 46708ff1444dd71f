#pragma once

#include <vector>

#include "display/named_picture.hpp"

namespace vq {

// Every named picture of the game, from the lists of the modules that draw them.
const std::vector<NamedPicture>& pictureCatalog();

}  // namespace vq
