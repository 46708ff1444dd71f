/*
 * Runs the main menu and the three screens reached from it, each returning the Screen to show
 * next. The menu polls keys until Enter picks a row; the instructions, a wrong password and an
 * accepted difficulty all lead back to it. Starting a game goes through startLevel, either from
 * the menu at level 1 or from a matching password at its own level. The GameState passed in
 * carries lives, level and step budget between these screens.
 */
#include "frontend/menu_screens.hpp"

#include <cstdint>
#include <string>

#include "display/text_output.hpp"
#include "frontend/front_pictures.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"

namespace vq {

namespace {

struct MenuEntry {
    int16_t row;
    std::string_view text;
};

// The rows tie this table to runMainMenu: its switch names them as cases, its arrow keys move by
// 2, and its wrap tests use 5 and 17, one step beyond either end. Moving or adding an entry means
// changing all of these together.
constexpr MenuEntry kMenu[] = {
    {7, "Play the game"},
    {9, "See the instructions"},
    {11, "Enter a password"},
    {13, "Change Difficulty"},
    {15, "Quit"},
};

// Two columns left of the entry text at column 15, so blanking the mark leaves the text whole.
constexpr int kMenuCursorColumn = 13;

struct Password {
    std::string_view text;
    int level;
};

// Tested in this order. Only these case forms count: the level-5 password has
// no form with only its first letter a capital.
constexpr Password kPasswords[] = {
    {"mirt", 2},      {"MIRT", 2},   {"Mirt", 2},      {"dravel", 3},
    {"DRAVEL", 3},    {"Dravel", 3}, {"quoribant", 4}, {"QUORIBANT", 4},
    {"Quoribant", 4}, {"w5t", 5},    {"W5T", 5},
};

}  // namespace

Screen runMainMenu(Machine& m, GameState& game) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 13);
    setTextColor(d, 15);
    printAt(d, 5, 5, "Vardenquest--Menu");
    drawDagger(d);
    setTextColor(d, 7);
    for (const MenuEntry& entry : kMenu) printAt(d, entry.row, 15, entry.text);
    setTextColor(d, 18);
    printAt(d, 23, 23, "Version 3.0b");
    // The step budget is not reset here, so the number accepted by changeDifficulty is still in
    // place when the menu is drawn again.
    game.lives = 5;
    game.level = 1;
    int16_t menuCursorRow = 7;

    for (;;) {
        // The mark is drawn at the current row before the key is acted on. An arrow key then
        // blanks it and changes the row, and the next pass draws it in the new place.
        const std::string menuKey = pollKey(m);
        setTextColor(d, 8);
        printAt(d, menuCursorRow, kMenuCursorColumn, "\x02");
        if (menuKey == kKeyUp) {
            printAt(d, menuCursorRow, kMenuCursorColumn, " ");
            menuCursorRow = static_cast<int16_t>(menuCursorRow - 2);
        }
        if (menuKey == kKeyDown) {
            printAt(d, menuCursorRow, kMenuCursorColumn, " ");
            menuCursorRow = static_cast<int16_t>(menuCursorRow + 2);
        }
        // Wraps in the same pass as the move, before the row is used again: up from 7 gives 5,
        // which becomes 15, and down from 15 gives 17, which becomes 7. The row therefore stays
        // one of 7, 9, 11, 13 and 15.
        if (menuCursorRow == 5) menuCursorRow = 15;
        if (menuCursorRow == 17) menuCursorRow = 7;
        if (menuKey != kKeyEnter) continue;
        switch (menuCursorRow) {
            case 7:
                clearScreen(d);
                return startLevel(game, 1);
            case 9:
                return Screen::Instructions;
            case 11:
                return Screen::Password;
            case 13:
                return Screen::Difficulty;
            // Only row 15, Quit, is left for this case.
            default:
                clearScreen(d);
                return Screen::Exit;
        }
    }
}

Screen showInstructions(Machine& m, GameState&) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 12);
    printAt(d, 11, 14, "Maneuver Tamko Brenlow across the screen, ");
    printAt(d, 12, 1, "picking up the items and finding the weapons needed to defeat the Orc.");
    printAt(d, 13, 1, "WARNING!! Items can be hidden behind trees,");
    printAt(d, 14, 5, "mountains, towers, etc.");
    // The arrow keys as a cross centred on row 17, column 25.
    printLine(d, "                       (Up)");
    printLine(d, "Esc-Exit                \x18");
    printLine(d, "               (Left) \x1B   \x1A (Right)");
    printLine(d, "                        \x19");
    printLine(d, "                      (Down)");
    waitForAnyKey(m);
    return Screen::MainMenu;
}

// The typed text must equal a table entry exactly, so an added space or another mix of capitals
// fails. A match goes straight to its level, as "dravel" does to level 3.
Screen enterPassword(Machine& m, GameState& game) {
    DisplayState& d = m.display;
    clearScreen(d);
    printAt(d, 5, 5, "Enter the password");
    const std::string passwordText = inputLine(m, "", true);
    for (const Password& password : kPasswords) {
        if (passwordText == password.text) return startLevel(game, password.level);
    }
    // No message: the menu is drawn afresh.
    return Screen::MainMenu;
}

Screen changeDifficulty(Machine& m, GameState& game) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 12);
    do {
        // Asked again without clearing: what was typed before stays visible to
        // the right of the prompt until it is typed over.
        printAt(d, 5, 5, "Difficulty(# of Steps available)");
        printAt(d, 6, 15, "DEFAULT = 185");
        moveCursor(d, 7, 7);
        // The answer is stored before it is checked, so a refused number stays in the game state
        // until the next entry replaces it. 0 and 256 are asked again; 1 and 255 are accepted.
        game.stepBudget =
            inputNumber(m, "Choose a number 1-255 (1 = Impossible, 255 = Simple)", false);
    } while (game.stepBudget < 1 || game.stepBudget > 255);
    setScreenMode(d, 13);
    return Screen::MainMenu;
}

}  // namespace vq
