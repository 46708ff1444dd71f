#include "frontend/start_screens.hpp"

#include "app/flow.hpp"
#include "display/text_output.hpp"
#include "input/key_input.hpp"

namespace vq {

// Placeholders: each prints its name and waits for the keys the real screen
// leads on with, so the whole run can be walked.

Screen askSound(Machine& m, GameState& game) {
    printLine(m.display, "[Sound question] y/n");
    for (;;) {
        const std::string k = pollKey(m);
        if (k == "y" || k == "Y") {
            game.soundOn = 1;
            return Screen::StoryQuestion;
        }
        if (k == "n" || k == "N") {
            game.soundOn = 0;
            return Screen::StoryQuestion;
        }
    }
}

Screen askStory(Machine& m, GameState&) {
    clearScreen(m.display);
    printLine(m.display, "[Story question] y/n");
    for (;;) {
        const std::string k = pollKey(m);
        if (k == "y" || k == "Y") return Screen::Story;
        if (k == "n" || k == "N") return Screen::Title;
    }
}

Screen showStory(Machine& m, GameState&) {
    clearScreen(m.display);
    printLine(m.display, "[Story] <Press 1 to continue>");
    waitForKeyOne(m);
    return Screen::Title;
}

Screen showTitle(Machine& m, GameState&) {
    clearScreen(m.display);
    printLine(m.display, "[Title]");
    busyPause(m, 700);
    return Screen::MainMenu;
}

Screen runMainMenu(Machine& m, GameState& game) {
    game.lives = 5;
    game.level = 1;
    clearScreen(m.display);
    printLine(m.display, "[Main menu]");
    printLine(m.display, "1 Play the game");
    printLine(m.display, "2 See the instructions");
    printLine(m.display, "3 Enter a password");
    printLine(m.display, "4 Change Difficulty");
    printLine(m.display, "5 Quit");
    for (;;) {
        const std::string k = pollKey(m);
        if (k == "1") {
            clearScreen(m.display);
            return startLevel(game, 1);
        }
        if (k == "2") return Screen::Instructions;
        if (k == "3") return Screen::Password;
        if (k == "4") return Screen::Difficulty;
        if (k == "5") {
            clearScreen(m.display);
            return Screen::Exit;
        }
    }
}

}  // namespace vq
