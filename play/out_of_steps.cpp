#include "play/out_of_steps.hpp"

#include "display/text_output.hpp"
#include "game/screen_helpers.hpp"

namespace vq {

// The wolves. Mode 12 is already in force, so selecting it again keeps the text
// colour level play left: the message comes out in its light green.
Screen showOutOfSteps(Machine& m, GameState& game) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 12);
    moveCursor(d, 5, 5);
    printLine(d, "Nice one, Tamko.  You walked so far that you went to");
    moveCursor(d, 6, 5);
    printLine(d, "sleep. Unfortunatly, the Old Forest has a");
    moveCursor(d, 7, 5);
    printLine(d, "large population of wolves.  They eat you.");
    moveCursor(d, 8, 5);
    printLine(d, "<Press 1 to continue>");
    waitForKeyOne(m);
    game.lives -= 1;
    if (game.lives < 1) return Screen::Exit;
    clearScreen(d);
    return Screen::PlayLevel;
}

}  // namespace vq
