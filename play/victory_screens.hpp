#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// The level is won: the slain monster, the page with the next password, then the
// next level (or the ending after level 5).
Screen showVictory(Machine& machine, GameState& game);
// The level-1 victory, whose page is framed by circling stars.
Screen showOrcVictory(Machine& machine, GameState& game);

}  // namespace vq
