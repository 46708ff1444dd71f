#pragma once

#include <span>
#include <string_view>

#include "display/display_state.hpp"
#include "display/named_picture.hpp"

namespace vq {

// The drawing command strings of the slain monster of a level (1 to 5), drawn one
// after the other: pen and colour carry over from each string to the next.
std::span<const std::string_view> victoryPictureStrings(int level);

// Draws the level's victory picture on the mode 13 screen from wherever the pen is.
void drawVictoryPicture(DisplayState& display, int level);

// The five victory pictures, for the picture tool.
PictureList victoryPictures();

}  // namespace vq
