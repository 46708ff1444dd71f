#pragma once

#include <array>
#include <string_view>

#include "display/named_picture.hpp"
#include "game/machine.hpp"

namespace vq {

// The group's name VORNAX in large red capitals with the author's handle very
// small beneath, for the first card of the credits (mode 12).
extern const std::array<std::string_view, 3> groupLogoPicture;
void drawGroupLogo(DisplayState& display);

// One animated stroke of the author's initial: a line from a fixed anchor to an
// end point that walks from `from` to `to`, one pixel a position.
struct InitialStroke {
    int anchorX, anchorY;
    int fromX, fromY;
    int toX, toY;
    int positions;
    int pauseCount;         // busy pause after each red line
    int blackEndShiftX;     // the black line's end point, displaced ...
    int blackAnchorShiftY;  // ... or its anchor, so a thin trail stays
};
extern const std::array<InitialStroke, 2> authorInitialStrokes;

// Sweeps the two strokes of the big red T (mode 12), pausing at each position.
void sweepAuthorInitial(Machine& machine);
// The same sweep with no pauses, for the picture tool.
void drawAuthorInitial(DisplayState& display);

PictureList creditPictures();

}  // namespace vq
