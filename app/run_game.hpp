#pragma once

#include "app/player_choices.hpp"
#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// Runs one screen and says where the run goes next.
Screen runScreen(Screen screen, Machine& machine, GameState& game);

// The whole run, from the opening credits (or from `first`) to the end of the
// program; returns the exit status. Fatal errors are reported on the screen
// and wait for a key before giving status 1. The questions `choices` answers
// are not asked.
int runGame(Machine& machine, GameState& game, Screen first = Screen::OpeningCredits,
            const PlayerChoices& choices = {});

// Prints a fatal error as the game does, waits for a key; returns status 1.
int reportFatalError(Machine& machine, const class FatalError& error);

}  // namespace vq
