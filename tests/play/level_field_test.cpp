/*
 * Checks how a level's field is built and drawn, on machines without a window. placeItems draws
 * random cells for the items and prints their glyphs, startField wraps it with the frame, a
 * loading spinner and the scenery, and drawHud prints the status row and the hero. The layouts
 * depend on the exact sequence of random draws, so the tests fix the generator's state or the
 * clock and compare cells, characters and pixels. One draw more or less would change the layouts
 * that follow it.
 */
#include "play/level_field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "display/screen_text.hpp"
#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

using Cells = std::array<FieldCell, kItemKinds>;

// Rows and columns count from 1, and both first and last are included.
std::string rowText(const DisplayState& d, int row, int first = 1, int last = 80) {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(gridCharacter(d, row, c));
    return s;
}

GameState gameAtLevel(int level) {
    GameState game;
    game.level = static_cast<float>(level);
    game.lives = 5;
    return game;
}

// Runs placeItems on a fresh machine from the given generator state. The state left behind lets a
// caller check how many numbers were drawn, not just where the items ended up.
Cells placeFrom(uint32_t state, uint32_t* stateAfter = nullptr) {
    testing::TestMachine tm;
    setScreenMode(tm.machine.display, 12);
    tm.machine.random.setState(state);
    LevelState level;
    placeItems(tm.machine, gameAtLevel(1), level);
    if (stateAfter) *stateAfter = tm.machine.random.state();
    return level.itemCells;
}

// The seed 36000 (10:00:00) from the generator's start state gives the state
// 0xD4E100; its first sixteen values, as row = floor(23 r), column = floor(80 r):
// (0, 19) rejected, frame; (7, 30) Life; (1, 36) rejected, frame; (2, 7) Dagger;
// (1, 9) rejected, frame; (4, 62) Spells; (6, 79) Sword; (9, 76) Armor.
TEST(PlaceItems, FollowsTheDrawsOfAHandCheckedSeed) {
    RandomGenerator random;
    random.seedRandom(36000.0);
    ASSERT_EQ(random.state(), 0xD4E100u);
    uint32_t after = 0;
    EXPECT_EQ(placeFrom(random.state(), &after),
              (Cells{FieldCell{7, 30}, {2, 7}, {4, 62}, {6, 79}, {9, 76}}));
    // Two draws to a pair: five accepted pairs and three rejected ones make sixteen.
    for (int i = 0; i < 16; ++i) random.randomUnit();
    EXPECT_EQ(after, random.state());  // exactly eight pairs drawn
}

// From this state the Dagger's first pair (21, 8) shares Life's row 21, and the
// Armor's first pair is the start cell (2, 2): both are drawn again.
TEST(PlaceItems, RedrawsADaggerInLifesRowAndAnItemOnTheStartCell) {
    RandomGenerator random;
    random.setState(4562432);
    uint32_t after = 0;
    EXPECT_EQ(placeFrom(random.state(), &after),
              (Cells{FieldCell{21, 79}, {7, 27}, {12, 46}, {7, 20}, {10, 44}}));
    // Seven pairs this time, one for each of the five items and two redraws. The Sword stays in
    // row 7 beside the Dagger, since the row rule concerns just Life and the Dagger.
    for (int i = 0; i < 14; ++i) random.randomUnit();
    EXPECT_EQ(after, random.state());
}

TEST(PlaceItems, KeepsEveryItemOnAWalkableCellAndTheDaggerApartFromLife) {
    testing::TestMachine tm;
    DisplayState& d = tm.machine.display;
    setScreenMode(d, 12);
    int sharedCells = 0;
    // The stride of 4099 samples 4094 states, the last being 16777207, just below 2^24.
    for (uint32_t state = 0; state < (1u << 24); state += 4099) {
        // Without this, glyphs of earlier rounds would stay on the screen and could satisfy the
        // glyph check below.
        clearScreen(d);
        tm.machine.random.setState(state);
        LevelState level;
        placeItems(tm.machine, gameAtLevel(1), level);
        for (int i = 0; i < kItemKinds; ++i) {
            const FieldCell cell = level.itemCells[static_cast<size_t>(i)];
            // Rows 2 to 22 and columns 2 to 79 are the inside of the frame.
            ASSERT_GE(cell.row, 2);
            ASSERT_LE(cell.row, 22);
            ASSERT_GE(cell.column, 2);
            ASSERT_LE(cell.column, 79);
            ASSERT_NE(cell, kHeroStartCell);
            for (int j = i + 1; j < kItemKinds; ++j)
                if (cell == level.itemCells[static_cast<size_t>(j)]) ++sharedCells;
            // The glyph of this item or of a later one on the same cell.
            const uint8_t shown = gridCharacter(d, cell.row, cell.column);
            EXPECT_NE(std::find(kItemGlyphs.begin(), kItemGlyphs.end(), shown), kItemGlyphs.end());
        }
        const FieldCell life = level.itemCell(ItemKind::Life);
        const FieldCell dagger = level.itemCell(ItemKind::Dagger);
        // Sharing either the row or the column is ruled out, which is stricter than not sharing a
        // cell.
        ASSERT_NE(life.row, dagger.row);
        ASSERT_NE(life.column, dagger.column);
    }
    EXPECT_GT(sharedCells, 0);  // nothing else keeps items apart
}

// Records the spinner cell each time a busy pause starts to wait.
class PauseRecordingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    // Only the first wait after a pump is recorded, so a pause that waits several times in a row
    // still counts once.
    void waitUntil(double t) override {
        if (display && !waited) {
            spinner.push_back(display->printedCharacter(10, 10));
            lengths.push_back(t - seconds());
        }
        waited = true;
        HeadlessHost::waitUntil(t);
    }
    // Pumping ends the run of waits, so the next wait is recorded as a new pause.
    void pump() override {
        waited = false;
        HeadlessHost::pump();
    }
    // Not owned. It stays null until the test sets it, because the Machine that holds the display
    // is built on this host; nothing is recorded before that.
    const DisplayState* display = nullptr;
    bool waited = false;
    std::vector<uint8_t> spinner;
    std::vector<double> lengths;
};

TEST(StartField, SpinsTwiceOverTheFrameThenPlacesItemsAndScenery) {
    PauseRecordingHost host(testing::scriptOf("clock 10:00:00.00\nidle\n"), ".");
    Machine m(host);
    // Sets the length of one pause unit: 1500 units last 0.15 s and 1000 units 0.1 s.
    m.settings.busyPauseMicroseconds = 100;
    host.display = &m.display;
    GameState game = gameAtLevel(1);
    LevelState level;
    startField(m, game, level);
    // One turn has five steps, and the dash is seen in two of them. The fifth is the shorter
    // pause, hence the i % 5 == 4 below.
    const std::vector<uint8_t> turn = {'\\', 179, '/', '-', '-'};
    std::vector<uint8_t> twice = turn;
    twice.insert(twice.end(), turn.begin(), turn.end());
    EXPECT_EQ(host.spinner, twice);
    ASSERT_EQ(host.lengths.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(host.lengths[i], (i % 5 == 4 ? 1000 : 1500) * 100e-6, 1e-9) << i;

    const DisplayState& d = m.display;
    EXPECT_EQ(d.mode, 12);
    EXPECT_EQ(level.heroRow, 2.0f);
    EXPECT_EQ(level.heroCol, 2.0f);
    // The field of 10:00:00 (seeded from the clock), as a headless run shows it.
    EXPECT_EQ(level.itemCells, (Cells{FieldCell{5, 77}, {22, 70}, {22, 23}, {15, 5}, {19, 53}}));
    // One corner, 78 line pieces and the other corner fill the 80 columns.
    EXPECT_EQ(rowText(d, 1), "\xC9" + std::string(78, '\xCD') + "\xBB");
    EXPECT_EQ(rowText(d, 23), "\xC8" + std::string(78, '\xCD') + "\xBC");
    for (int row = 2; row <= 22; ++row) {
        EXPECT_EQ(gridCharacter(d, row, 1), 186);
        EXPECT_EQ(gridCharacter(d, row, 80), 186);
    }
    EXPECT_EQ(rowText(d, 12, 24, 51), std::string(28, ' '));  // the loading message is gone
    EXPECT_EQ(gridCharacter(d, 10, 10), ' ');                 // and the spinner
    // Life's glyph, at the first of the cells checked above.
    EXPECT_EQ(gridCharacter(d, 5, 77), 3);
    EXPECT_EQ(rowText(d, 25, 30, 44), "F E R N M O O T");
}

// Clearing the message comes after placing the items, so an item within columns 24 to 51 of row 12
// loses its glyph but keeps its cell in the level.
TEST(StartField, BlanksAnItemPrintedOverTheLoadingMessage) {
    testing::TestMachine tm("clock 10:00:01.38\nidle\n");
    GameState game = gameAtLevel(3);
    LevelState level;
    startField(tm.machine, game, level);
    EXPECT_EQ(level.itemCell(ItemKind::Dagger), (FieldCell{12, 37}));
    EXPECT_EQ(gridCharacter(tm.machine.display, 12, 37), ' ');
    // The pixels of that cell, 8 wide and 16 high: row 12 starts at y = 11 * 16 = 176 and column
    // 37 at x = 36 * 8 = 288.
    for (int y = 176; y < 192; ++y)
        for (int x = 288; x < 296; ++x) EXPECT_EQ(tm.machine.display.pixel(x, y), 0);
}

TEST(DrawHud, PrintsTheLabelsAndNumbersAtTheirColumnsAndTheHero) {
    DisplayState d;
    setScreenMode(d, 12);
    drawFieldFrame(d);
    GameState game = gameAtLevel(2);
    game.lives = 3;
    // Dagger, sword and armor are left at their initial values, which the row below shows as 0.
    LevelState level;
    level.life = 1;
    level.spells = 4;
    // A fractional count shows that steps are printed with their decimals.
    level.stepsLeft = 100.5f;
    level.heroRow = 7;
    level.heroCol = 40;
    drawHud(d, game, level);
    // The whole row is compared, so a label one column off fails, as does a lost corner of the
    // frame.
    EXPECT_EQ(rowText(d, 1),
              "\xC9Tamko>\xCDLife: 1 Dagger: 0 \xCDLives: 3 \xCDSpells: 4 Sword: 0 Armor: 0 "
              "\xCDSteps: 100.5 \xBB");
    EXPECT_EQ(gridCharacter(d, 7, 40), kHeroGlyph);
    EXPECT_EQ(d.textColor, kHeroColor);
    for (int y = 0; y < 16; ++y)  // "T" of the label in colour 6
        for (int x = 8; x < 16; ++x) EXPECT_TRUE(d.pixel(x, y) == 0 || d.pixel(x, y) == 6);
}

}  // namespace
}  // namespace vq
