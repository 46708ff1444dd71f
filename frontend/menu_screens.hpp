#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

Screen showInstructions(Machine& machine, GameState& game);
Screen enterPassword(Machine& machine, GameState& game);
Screen changeDifficulty(Machine& machine, GameState& game);

}  // namespace vq
