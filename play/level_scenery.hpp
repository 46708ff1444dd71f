#pragma once

#include "display/display_state.hpp"

namespace vq {

// The level's spaced title, the wizard's sign with his portrait, and the trees,
// mountains or towers of the field (level 1..5).
void drawLevelScenery(DisplayState& display, int level);

// The level's monster head, drawn from (500, 300) over the monster's cells.
void drawMonster(DisplayState& display, int level);

// Two filled peaks with a light patch in the notch between them, moved by (dx, dy).
void drawMountainPair(DisplayState& display, int dx, int dy);

}  // namespace vq
