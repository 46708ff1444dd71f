/*
 * Drives playLoop with scripted keys and checks how a level ends: by victory, a lost life, steps
 * used up or Esc. The fixture gives an empty field with the items out of the way, and a test then
 * places the hero one move from the cell that matters. This pins the order of work after a move,
 * where pickups, the encounter with the monster and the step count can each decide the outcome.
 */
#include "play/play_loop.hpp"

#include <gtest/gtest.h>

#include <string>

#include "display/screen_text.hpp"
#include "display/text_output.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

std::string rowText(const DisplayState& d, int row, int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(gridCharacter(d, row, c));
    return s;
}

// A field with no pictures: the hero at (row, column), every item far away.
struct LoopFixture {
    // The steps go into both the budget and the steps left, as for a level just begun. The clock
    // line leads the script, so a run starts from a fixed time.
    explicit LoopFixture(const std::string& keys, float steps = 185)
        : tm("clock 10:00:00.00\n" + keys) {
        setScreenMode(tm.machine.display, 12);
        game.level = 1;
        game.lives = 5;
        game.stepBudget = steps;
        level.stepsLeft = steps;
        level.heroRow = 2;
        level.heroCol = 2;
        level.itemCells.fill(FieldCell{22, 79});
    }
    Screen run() { return playLoop(tm.machine, game, level); }

    testing::TestMachine tm;
    GameState game;
    LevelState level;
};

// Sets all five items, so whatever the level held before is overwritten. Spells are held as 4, the
// others as 1.
void holdAllBut(LevelState& level, ItemKind missing) {
    level.life = missing == ItemKind::Life ? 0 : 1;
    level.dagger = missing == ItemKind::Dagger ? 0 : 1;
    level.spells = missing == ItemKind::Spells ? 0 : 4;
    level.sword = missing == ItemKind::Sword ? 0 : 1;
    level.armor = missing == ItemKind::Armor ? 0 : 1;
}

// Life, Dagger and Spells are picked up before the encounter, Sword and Armor
// after it: on a monster cell the last two come too late.
TEST(PlayLoop, AnItemOnAMonsterCellCountsOnlyWhenPickedUpBeforeTheEncounter) {
    const struct {
        ItemKind kind;
        Screen outcome;
    } cases[] = {{ItemKind::Life, Screen::Victory},
                 {ItemKind::Dagger, Screen::Victory},
                 {ItemKind::Spells, Screen::Victory},
                 {ItemKind::Sword, Screen::PlayLevel},
                 {ItemKind::Armor, Screen::PlayLevel}};
    for (const auto& c : cases) {
        for (const FieldCell cell : monsterCells) {
            // From the cell above the block, or below it for the lower row.
            const bool fromBelow = cell.row == 20;
            // The "1" is for the death message. In the victory cases the loop returns on the move
            // itself and leaves the key unused.
            LoopFixture f(fromBelow ? "key Up\nidle\nkey 1\nidle\n"
                                    : "key Down\nidle\nkey 1\nidle\n");
            holdAllBut(f.level, c.kind);
            // The missing item lies on the monster's own cell, so a single move both reaches it
            // and meets the monster.
            f.level.itemCell(c.kind) = cell;
            f.level.heroRow = static_cast<float>(fromBelow ? 21 : 18);
            f.level.heroCol = static_cast<float>(cell.column);
            EXPECT_EQ(f.run(), c.outcome)
                << static_cast<int>(c.kind) << " at " << cell.row << "," << cell.column;
            EXPECT_EQ(f.game.lives, c.outcome == Screen::Victory ? 5.0f : 4.0f);
        }
    }
}

TEST(PlayLoop, TheStatusLineNeverShowsZeroSteps) {
    LoopFixture f("key Up\nidle\nkey Up\nidle\nkey Up\nidle\n", 3);
    EXPECT_EQ(f.run(), Screen::OutOfSteps);
    EXPECT_EQ(f.level.stepsLeft, 0.0f);
    // The line shows 3, 2 and 1 in turn. The third step brings the count to 0 and the loop ends
    // before printing it, so the 1 stays on the screen.
    EXPECT_EQ(rowText(f.tm.machine.display, 1, 67, 75), "Steps: 1 ");
}

TEST(PlayLoop, ALastStepOntoAnItemPicksItUpBeforeTheStepsRunOut) {
    LoopFixture f("key Right\nidle\n", 1);
    f.level.itemCell(ItemKind::Armor) = {2, 3};
    EXPECT_EQ(f.run(), Screen::OutOfSteps);
    EXPECT_EQ(f.level.armor, 1.0f);
}

TEST(PlayLoop, ALastStepOntoTheMonsterWithAllItemsWins) {
    LoopFixture f("key Right\nidle\n", 1);
    holdAllBut(f.level, ItemKind::Life);
    // Fills the one gap that holdAllBut left, so the hero holds everything.
    f.level.life = 1;
    f.level.heroRow = 19;
    f.level.heroCol = 62;
    EXPECT_EQ(f.run(), Screen::Victory);
}

// The encounter comes before the steps are counted: the Uh-oh death, not the wolves.
TEST(PlayLoop, ALastStepOntoTheMonsterWithoutTheItemsIsTheUhOhDeath) {
    LoopFixture f("key Right\nidle\nkey 1\nidle\n", 1);
    f.level.heroRow = 20;
    f.level.heroCol = 62;
    EXPECT_EQ(f.run(), Screen::PlayLevel);
    EXPECT_EQ(f.game.lives, 4.0f);
    // The move onto the monster was not counted, so the one step is still there.
    EXPECT_EQ(f.level.stepsLeft, 1.0f);
    EXPECT_EQ(rowText(f.tm.machine.display, 5, 5, 10), "Uh-oh.");
}

TEST(PlayLoop, ABudgetWithAFractionRunsOutBelowZero) {
    std::string keys;
    for (int i = 0; i < 3; ++i) keys += "key Up\nidle\n";
    LoopFixture f(keys, 2.5f);
    EXPECT_EQ(f.run(), Screen::OutOfSteps);
    // 2.5 goes to 1.5, 0.5 and -0.5. A test for exactly zero would miss the end, so the loop must
    // stop at zero or below.
    EXPECT_EQ(f.level.stepsLeft, -0.5f);
}

TEST(PlayLoop, TheLastLifeLostEndsTheGameOnTheUhOhMessage) {
    LoopFixture f("key Down\nidle\nkey x\nidle\nkey 1\nidle\n");
    f.game.lives = 1;
    f.level.sword = 1;
    f.level.heroRow = 18;
    f.level.heroCol = 64;
    EXPECT_EQ(f.run(), Screen::Exit);
    EXPECT_EQ(f.game.lives, 0.0f);
    // The items are taken away even when no life is left to play the level again.
    EXPECT_EQ(f.level.sword, 0.0f);
    EXPECT_EQ(f.level.stepsLeft, 185.0f);
    const DisplayState& d = f.tm.machine.display;
    EXPECT_EQ(rowText(d, 5, 5, 57), "Uh-oh.  You missed an item and the monster gets you!!");
    EXPECT_EQ(rowText(d, 7, 5, 25), "<Press 1 to continue>");
    EXPECT_EQ(d.textColor, kHeroColor);
    EXPECT_EQ(gridCharacter(d, 1, 1), ' ');  // the field is gone
}

TEST(PlayLoop, EscClearsTheScreenAndEnds) {
    LoopFixture f("key Right\nidle\nkey Esc\nidle\n");
    EXPECT_EQ(f.run(), Screen::Exit);
    // The move to the right cost a step, while Esc cost none.
    EXPECT_EQ(f.level.stepsLeft, 184.0f);
    EXPECT_EQ(f.tm.machine.display.textColor, 15);
    EXPECT_EQ(gridCharacter(f.tm.machine.display, 1, 67), ' ');
}

}  // namespace
}  // namespace vq
