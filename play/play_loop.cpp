/*
 * Runs one field from key to key until an outcome names the next screen. Each turn of playLoop
 * draws the hero, waits for a key, blanks the old cell, moves, and then tests items, monster and
 * steps in a fixed order. The counters and position all live in the caller's LevelState, while
 * lives are taken from GameState. The watcher, if there is one, hears how the try ended before the
 * screen is returned.
 */
#include "play/play_loop.hpp"

#include <cmath>

#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"
#include "play/level_field.hpp"

namespace vq {

namespace {

std::string waitForKey(Machine& m) {
    for (;;) {
        std::string key = pollKey(m);
        if (!key.empty()) return key;
    }
}

// Must run before moveHero, while heroRow and heroCol still name the cell the hero was drawn in.
void eraseHero(DisplayState& d, const LevelState& level) {
    moveCursor(d, static_cast<int>(std::lround(level.heroRow)),
               static_cast<int>(std::lround(level.heroCol)));
    printLine(d, " ");
}

void moveHero(LevelState& level) {
    const std::string& key = level.lastKey;
    if (key == kKeyRight) {
        level.heroCol += 1;
    } else if (key == kKeyDown) {
        level.heroRow += 1;
    } else if (key == kKeyLeft) {
        level.heroCol -= 1;
    } else if (key == kKeyUp) {
        level.heroRow -= 1;
    } else {
        // Any other key, Esc included, costs no step.
        return;
    }
    level.stepsLeft -= 1;
}

// The frame does not give back the step that walked into it.
void keepOffFrame(LevelState& level) {
    // The exact compares rely on the hero standing on whole cells and moving by one.
    if (level.heroCol == 1) level.heroCol = 2;
    if (level.heroCol == 80) level.heroCol = 79;
    if (level.heroRow == 1) level.heroRow = 2;
    if (level.heroRow == 23) level.heroRow = 22;
}

// Sets the counter rather than adding to it, so crossing the cell again gains nothing.
void pickUp(LevelState& level, ItemKind kind, float& counter, float value) {
    if (level.heroIsOn(level.itemCell(kind))) counter = value;
}

// Reports steps used: a budget of 60 with 15 left gives 45. Call it before meetMonster, which
// refills stepsLeft on a death.
void tell(Machine& m, const GameState& game, TryEnd end, const LevelState& level) {
    if (m.watcher) m.watcher->tryEnds(game, end, game.stepBudget - level.stepsLeft);
}

}  // namespace

Screen playLoop(Machine& m, GameState& game, LevelState& level) {
    DisplayState& d = m.display;
    for (;;) {
        drawHud(d, game, level);
        level.lastKey = waitForKey(m);
        eraseHero(d, level);
        moveHero(level);
        if (level.lastKey == kKeyEsc) {
            tell(m, game, TryEnd::Esc, level);
            clearScreen(d);
            setTextColor(d, 15);
            return Screen::Exit;
        }
        keepOffFrame(level);
        // Life, Dagger and Spells come before the encounter, Sword and Armor after:
        // on a monster cell only the first three can still be picked up.
        pickUp(level, ItemKind::Life, level.life, 1);
        pickUp(level, ItemKind::Dagger, level.dagger, 1);
        pickUp(level, ItemKind::Spells, level.spells, 4);
        // Tested before the step count, so a last step onto the monster is an encounter, not the
        // wolves.
        if (level.heroIsOnMonster()) {
            tell(m, game, level.holdsAllItems() ? TryEnd::Won : TryEnd::Monster, level);
            return meetMonster(m, game, level);
        }
        pickUp(level, ItemKind::Sword, level.sword, 1);
        pickUp(level, ItemKind::Armor, level.armor, 1);
        // Below zero too, so a budget with a fraction runs out as well.
        if (level.stepsLeft <= 0) {
            // A budget of 2.5 goes 1.5, 0.5, -0.5 and ends on the third step. The life is taken
            // later, in showOutOfSteps.
            tell(m, game, TryEnd::Wolves, level);
            return Screen::OutOfSteps;
        }
    }
}

Screen meetMonster(Machine& m, GameState& game, LevelState& level) {
    if (level.holdsAllItems()) return Screen::Victory;
    DisplayState& d = m.display;
    clearScreen(d);
    moveCursor(d, 5, 5);
    printLine(d, "Uh-oh.  You missed an item and the monster gets you!!");
    moveCursor(d, 7, 5);
    printLine(d, "<Press 1 to continue>");
    waitForKeyOne(m);
    level.stepsLeft = game.stepBudget;
    level.life = level.sword = level.spells = level.armor = level.dagger = 0;
    game.lives -= 1;
    if (game.lives < 1) return Screen::Exit;
    return Screen::PlayLevel;
}

}  // namespace vq
