#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"
#include "play/level_state.hpp"

namespace vq {

// Moves the hero one cell per arrow key until the field is won, lost or left:
// Victory, OutOfSteps, PlayLevel (a death with lives left, for a new field) or
// Exit (Esc, or the last life lost).
Screen playLoop(Machine& machine, GameState& game, LevelState& level);

// The encounter on the monster's cells: Victory with all five items, otherwise
// the Uh-oh death, which costs a life (PlayLevel or Exit).
Screen meetMonster(Machine& machine, GameState& game, LevelState& level);

}  // namespace vq
