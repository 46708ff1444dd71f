/*
 * Plays the fanfare only when soundOn is exactly 1.
 */
#include "play/victory_tune.hpp"

#include "game/machine_services.hpp"

namespace vq {

void playVictoryTune(Machine& m, const GameState& game) {
    if (game.soundOn == 1) playMusic(m, kVictoryTune);
}

}  // namespace vq
