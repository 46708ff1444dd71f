/*
 * Starts each field from a fresh LevelState with the full step budget, then plays it.
 */
#include "play/level_play.hpp"

#include "play/level_field.hpp"
#include "play/play_loop.hpp"

namespace vq {

Screen playLevel(Machine& m, GameState& game) {
    LevelState level;
    level.stepsLeft = game.stepBudget;
    startField(m, game, level);
    return playLoop(m, game, level);
}

}  // namespace vq
