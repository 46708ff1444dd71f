#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// Drawing the menu sets lives to 5 and level to 1.
Screen runMainMenu(Machine& machine, GameState& game);
Screen showInstructions(Machine& machine, GameState& game);
Screen enterPassword(Machine& machine, GameState& game);
Screen changeDifficulty(Machine& machine, GameState& game);

}  // namespace vq
