#pragma once

#include <optional>

#include "game/game_state.hpp"

namespace vq {

// What a player may settle on the command line before the game starts. Left at
// their defaults they change nothing: the run is the game's own, from the
// opening credits, with 185 steps and the sound question asked.
struct PlayerChoices {
    int startLevel = 0;           // 1 to 5: straight to that level's field with 5 lives
    float stepBudget = 185;       // the difficulty, as the difficulty screen sets it
    std::optional<bool> soundOn;  // the sound question answered in advance
    bool skipCredits = false;     // the opening credits run unseen, in no time
};

// Sets the game state for the choices; returns the screen the run starts on.
Screen firstScreen(GameState& game, const PlayerChoices& choices);

// The screen to run in place of `next`: a question already answered is skipped,
// its answer kept in the game state.
Screen skipAnswered(Screen next, GameState& game, const PlayerChoices& choices);

}  // namespace vq
