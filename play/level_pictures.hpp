#pragma once

#include <span>
#include <string_view>

#include "display/display_state.hpp"
#include "display/named_picture.hpp"

namespace vq {

// A picture as its consecutive drawing command strings.
using PictureStrings = std::span<const std::string_view>;

PictureStrings wizardPortrait();
PictureStrings orcHead();
PictureStrings darkRiderHead();
PictureStrings pyraskHead();
PictureStrings cothrelHead();
PictureStrings zombieHead();

void drawPicture(DisplayState& display, PictureStrings strings);
// A tree whose trunk stands at (footX, footY).
void drawTree(DisplayState& display, int footX, int footY);
// The two towers, starting near the middle of the left one's top edge.
void drawTowerPair(DisplayState& display, int x, int y);

// Every picture of the playing fields, for the picture tool.
PictureList levelPictures();

}  // namespace vq
