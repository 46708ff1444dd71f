#pragma once

#include "app/game_state.hpp"
#include "core/machine.hpp"

namespace vq {

Screen showOpeningCredits(Machine& machine, GameState& game);

}  // namespace vq
