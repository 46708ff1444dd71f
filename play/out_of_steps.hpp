#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// The steps ran out: the wolves, one life less, and the level again or the end.
Screen showOutOfSteps(Machine& machine, GameState& game);

}  // namespace vq
