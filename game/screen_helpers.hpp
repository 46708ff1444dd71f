#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// Sets the level and hands over to level play, which never comes back.
Screen startLevel(GameState& game, int level);

// Reads keys until one comes, and drops it.
void waitForAnyKey(Machine& machine);
// Reads keys until "1" comes; every other key is dropped.
void waitForKeyOne(Machine& machine);
// An empty counting loop: count x the pace setting of waiting, reading no keys.
void busyPause(Machine& machine, int count);
// The 80-column text page: mode 2 first, so mode 0 is 80 columns wide.
void enterTextMode(Machine& machine);

}  // namespace vq
