#pragma once

#include "game/game_state.hpp"

namespace vq {

// How one try at a level ended.
enum class TryEnd {
    Won,      // the monster met with all five items
    Monster,  // the monster met with an item missing
    Wolves,   // the steps ran out
    Esc,      // the player left the field with Esc
};

// Told what a run does, for whoever sums a run up (the demo verifier). The game
// only tells it and never asks it anything, and it reads nothing of the host,
// so a run watched is the run unwatched.
class RunWatcher {
public:
    virtual ~RunWatcher() = default;
    // The run loop is about to run this screen (Screen::Exit: the game ends).
    virtual void screenStarts(Screen screen, const GameState& game) = 0;
    // A try at game.level ended after stepsWalked steps.
    virtual void tryEnds(const GameState& game, TryEnd end, float stepsWalked) = 0;
};

}  // namespace vq
