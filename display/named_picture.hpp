#pragma once

#include <span>
#include <string_view>

#include "display/display_state.hpp"

namespace vq {

// A picture of the game that the picture tool can draw by name: the screen mode
// it belongs to and the drawing that makes it on a freshly cleared screen.
struct NamedPicture {
    std::string_view name;
    int mode = 13;
    void (*draw)(DisplayState& display) = nullptr;
    std::string_view description;
};

using PictureList = std::span<const NamedPicture>;

}  // namespace vq
