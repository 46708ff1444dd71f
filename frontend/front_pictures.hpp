#pragma once

#include <array>
#include <string_view>

#include "display/display_state.hpp"
#include "display/named_picture.hpp"

namespace vq {

// The small dagger pointing up, 18 x 31 pixels: brown grip and cross-guard, a
// grey blade shaded in colours 16 to 21. In the menu it starts at (15, 45).
extern const std::array<std::string_view, 4> daggerPicture;
// The same dagger with a bare blank move in place of the start point, so it is
// drawn from wherever the pen is (the screen centre on the story question).
extern const std::array<std::string_view, 4> daggerPictureFromPen;

// A small gold octagonal band at the top of the title screen, x 105 to 125,
// y 0 to 20.
extern const std::array<std::string_view, 4> emblemPicture;

void drawDagger(DisplayState& display);
void drawDaggerFromPen(DisplayState& display);
void drawEmblem(DisplayState& display);

PictureList frontendPictures();

}  // namespace vq
