#include "frontend/menu_screens.hpp"

#include "app/flow.hpp"
#include "display/text_output.hpp"
#include "input/key_input.hpp"

namespace vq {

// Placeholders: each prints its name and waits for the keys the real screen
// leads on with, so the whole run can be walked.

Screen showInstructions(Machine& m, GameState&) {
    clearScreen(m.display);
    printLine(m.display, "[Instructions] any key");
    waitForAnyKey(m);
    return Screen::MainMenu;
}

Screen enterPassword(Machine& m, GameState& game) {
    clearScreen(m.display);
    printLine(m.display, "[Password] 2-5 starts that level");
    for (;;) {
        const std::string k = pollKey(m);
        if (k.empty()) continue;
        if (k.size() == 1 && k[0] >= '2' && k[0] <= '5') {
            clearScreen(m.display);
            return startLevel(game, k[0] - '0');
        }
        return Screen::MainMenu;
    }
}

Screen changeDifficulty(Machine& m, GameState&) {
    clearScreen(m.display);
    printLine(m.display, "[Difficulty] any key");
    waitForAnyKey(m);
    return Screen::MainMenu;
}

}  // namespace vq
