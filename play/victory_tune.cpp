#include "play/victory_tune.hpp"

namespace vq {

void playVictoryTune(Machine&, const GameState& game) {
    if (game.soundOn != 1) return;
    // The tune is played once the music service is in.
}

}  // namespace vq
