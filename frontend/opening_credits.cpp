#include "frontend/opening_credits.hpp"

#include "display/text_output.hpp"
#include "input/key_input.hpp"

namespace vq {

// Placeholder until the credit cards are drawn: the name of the screen and a
// one-second pause that a key cuts short.
Screen showOpeningCredits(Machine& m, GameState&) {
    clearScreen(m.display);
    setScreenMode(m.display, 12);
    printLine(m.display, "[Opening credits]");
    pauseSeconds(m, 1);
    return Screen::StartUp;
}

}  // namespace vq
