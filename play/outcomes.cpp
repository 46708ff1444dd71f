/*
 * Each screen prints one line, waits for the 1 key, then picks the next Screen from the game
 * state.
 */
#include "play/outcomes.hpp"

#include "app/flow.hpp"
#include "display/text_output.hpp"

namespace vq {

// Placeholders until the victory and wolves screens exist.

Screen showVictory(Machine& m, GameState& game) {
    enterTextMode(m);
    printLine(m.display, "[Victory] <Press 1 to continue>");
    waitForKeyOne(m);
    if (game.level >= 5) return Screen::Ending;
    return startLevel(game, static_cast<int>(game.level) + 1);
}

Screen showOutOfSteps(Machine& m, GameState& game) {
    printLine(m.display, "[Out of steps] <Press 1 to continue>");
    waitForKeyOne(m);
    game.lives -= 1;
    // The last life goes from 1 to 0 and exits; 2 becomes 1 and replays.
    return game.lives < 1 ? Screen::Exit : Screen::PlayLevel;
}

}  // namespace vq
