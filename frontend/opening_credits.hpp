#pragma once

#include <vector>

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// The five silent title cards of the maker's group and the author, ending on a
// cleared screen. Runs before the generator is seeded, so card 5 always looks
// the same.
Screen showOpeningCredits(Machine& machine, GameState& game);

// Where the next "VARDENQUEST!" of the title splash is asked to go: the row
// from one random value, the column from the next.
struct SplashPlace {
    int row = 0;
    int column = 0;
};
SplashPlace nextSplashPlace(RandomGenerator& random);

// The red levels (0..63) of the credit lines' fade, one per step.
std::vector<int> creditFadeLevels();

// The single cards, in the order the credits show them.
void showProductionCard(Machine& machine);
void showPresenterCard(Machine& machine);
void showAuthorInitialCard(Machine& machine);
void showProductionCreditCard(Machine& machine);
void showTitleSplashCard(Machine& machine);

}  // namespace vq
