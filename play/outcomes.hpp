/*
 * Declares the screens that follow a won or exhausted field.
 */
#pragma once

#include "app/game_state.hpp"
#include "core/machine.hpp"

namespace vq {

Screen showVictory(Machine& machine, GameState& game);
Screen showOutOfSteps(Machine& machine, GameState& game);

}  // namespace vq
