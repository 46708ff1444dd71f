#pragma once

#include "display/display_state.hpp"
#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// The striped farewell screen, the joke last screen, and the end.
Screen showFarewell(Machine& machine);

// The 320 vertical stripes of the farewell screen in palette order (mode 13).
void drawFarewellStripes(DisplayState& display);

}  // namespace vq
