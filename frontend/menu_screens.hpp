#pragma once

#include "app/game_state.hpp"
#include "core/machine.hpp"

namespace vq {

Screen showInstructions(Machine& machine, GameState& game);
Screen enterPassword(Machine& machine, GameState& game);
Screen changeDifficulty(Machine& machine, GameState& game);

}  // namespace vq
