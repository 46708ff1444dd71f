#pragma once

#include "display/display_state.hpp"
#include "game/machine.hpp"

namespace vq {

// How long each frame of the star border stays up. The stars go round one cell a
// frame; at this rate the eye can follow them.
inline constexpr double kStarMarqueeFrameSeconds = 1.0 / 15.0;

// One frame (1 to 5) of the star border of the Orc victory page: rows 1 and 22,
// columns 1 and 80, one star in every five cells, in the current text colour.
void drawStarMarqueeFrame(DisplayState& display, int frame);

// One cycle of five frames, each held for kStarMarqueeFrameSeconds. Keys pressed
// meanwhile stay queued for the caller's next poll.
void runStarMarquee(Machine& machine);

}  // namespace vq
