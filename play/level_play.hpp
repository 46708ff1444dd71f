#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// Builds a new field for GameState::level and plays it to its outcome.
Screen playLevel(Machine& machine, GameState& game);

}  // namespace vq
