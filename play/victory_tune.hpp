#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// The same short fanfare after every victory.
inline constexpr const char* kVictoryTune = "O3L10l8cn0cdn0den0el8fedl10c";

// Plays the fanfare when sound is on; returns when it has played up to its last note.
void playVictoryTune(Machine& machine, const GameState& game);

}  // namespace vq
