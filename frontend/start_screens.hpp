/*
 * Each function runs one question or page to its end and returns the next Screen.
 */
#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

Screen askSound(Machine& machine, GameState& game);
Screen askStory(Machine& machine, GameState& game);
Screen showStory(Machine& machine, GameState& game);
Screen showTitle(Machine& machine, GameState& game);

}  // namespace vq
