#include "play/level_play.hpp"

#include "app/flow.hpp"
#include "display/text_output.hpp"
#include "input/key_input.hpp"

namespace vq {

// Placeholder until the playing field exists: v wins, s runs out of steps,
// d dies, Esc ends the program.
Screen playLevel(Machine& m, GameState& game) {
    setScreenMode(m.display, 2);
    setScreenMode(m.display, 12);
    printInline(m.display, "[Level play] level");
    printNumber(m.display, game.level);
    printInline(m.display, "lives");
    printNumber(m.display, game.lives);
    printLine(m.display, "");
    printLine(m.display, "v win, s out of steps, d die, Esc quit");
    for (;;) {
        const std::string k = pollKey(m);
        if (k == "v") return Screen::Victory;
        if (k == "s") return Screen::OutOfSteps;
        if (k == kKeyEsc) return Screen::Exit;
        if (k == "d") {
            printLine(m.display, "Uh-oh <Press 1 to continue>");
            waitForKeyOne(m);
            game.lives -= 1;
            return game.lives < 1 ? Screen::Exit : Screen::PlayLevel;
        }
    }
}

}  // namespace vq
