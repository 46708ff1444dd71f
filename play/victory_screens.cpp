#include "play/victory_screens.hpp"

#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"
#include "play/star_marquee.hpp"
#include "play/victory_pictures.hpp"
#include "play/victory_text_pages.hpp"
#include "play/victory_tune.hpp"

namespace vq {

namespace {

// The slain monster in mode 13, with its one line of text in the default white
// that the switch from the field's mode 12 leaves.
void showSlainMonster(Machine& m, int level, int row, int column, std::string_view text) {
    drawVictoryPicture(m.display, level);
    moveCursor(m.display, row, column);
    printLine(m.display, text);
}

// Levels 2 and 3: any key leaves the picture, "1" leaves the page.
Screen showPictureThenPage(Machine& m, GameState& game, int level, std::string_view slain) {
    clearScreen(m.display);
    setScreenMode(m.display, 13);
    showSlainMonster(m, level, 5, 5, slain);
    playVictoryTune(m, game);
    waitForAnyKey(m);
    clearScreen(m.display);
    enterTextMode(m);
    printVictoryTextPage(m.display, level);
    waitForKeyOne(m);
    clearScreen(m.display);
    return startLevel(game, level + 1);
}

// Only a key going down after the tune ends the picture; it stays queued, so a
// "1" typed at the picture (or during the tune) passes the page at once.
Screen showCothrelVictory(Machine& m, GameState& game) {
    clearScreen(m.display);
    setScreenMode(m.display, 13);
    showSlainMonster(m, 4, 15, 2, "You killed Cothrel!!!");
    playVictoryTune(m, game);
    pauseSeconds(m, 0);
    enterTextMode(m);
    clearScreen(m.display);
    printVictoryTextPage(m.display, 4);
    waitForKeyOne(m);
    clearScreen(m.display);
    return startLevel(game, 5);
}

// The last level shows no password: the ending follows.
Screen showZombieVictory(Machine& m, GameState& game) {
    clearScreen(m.display);
    setScreenMode(m.display, 13);
    showSlainMonster(m, 5, 5, 5, "You slew the Zombie!!");
    playVictoryTune(m, game);
    waitForAnyKey(m);
    clearScreen(m.display);
    return Screen::Ending;
}

}  // namespace

Screen showOrcVictory(Machine& m, GameState& game) {
    setScreenMode(m.display, 13);
    clearScreen(m.display);
    showSlainMonster(m, 1, 15, 2, "YOU KILLED THE ORC!!!");
    playVictoryTune(m, game);
    pauseSeconds(m, 0);
    enterTextMode(m);
    clearScreen(m.display);
    printVictoryTextPage(m.display, 1);
    setTextColor(m.display, 9);
    // The key that ended the pause, and any typed before, must not stop the stars.
    while (!pollKey(m).empty()) {
    }
    while (pollKey(m).empty()) runStarMarquee(m);
    clearScreen(m.display);
    return startLevel(game, 2);
}

Screen showVictory(Machine& m, GameState& game) {
    switch (static_cast<int>(game.level)) {
        case 1:
            return showOrcVictory(m, game);
        case 2:
            return showPictureThenPage(m, game, 2, "You slew the Dark Rider!!");
        case 3:
            return showPictureThenPage(m, game, 3, "You slew the Pyrask!!");
        case 4:
            return showCothrelVictory(m, game);
        default:
            return showZombieVictory(m, game);
    }
}

}  // namespace vq
