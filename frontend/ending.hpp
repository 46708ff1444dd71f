#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// After the last level: the greetings typed out, the thanks page and the
// farewell. Leads only to the program's end.
Screen runEnding(Machine& machine, GameState& game);

// The striped farewell screen, the joke last screen, and the end.
Screen showFarewell(Machine& machine);

// The 320 vertical stripes of the farewell screen in palette order (mode 13).
void drawFarewellStripes(DisplayState& display);

}  // namespace vq
