#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// After the last level: the greetings typed out, the thanks page and the
// farewell. Leads only to the program's end.
Screen runEnding(Machine& machine, GameState& game);

}  // namespace vq
