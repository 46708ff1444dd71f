/*
 * Builds a level's playing field on the screen and prints the status line and hero over it.
 * startField runs the whole sequence, from the random seed through the frame and items to the
 * scenery. Item cells are drawn at random until one passes the placement rules, then stored in the
 * level state, where the rule for the dagger reads them back. Later prints cover earlier ones and
 * use the current text colour, so the order of the steps decides what stays visible.
 */
#include "play/level_field.hpp"

#include <cmath>
#include <string_view>

#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"
#include "play/level_scenery.hpp"

namespace vq {

namespace {

constexpr int kFrameColor = 14;
constexpr int kItemColor = 14;
constexpr int kLoadingColor = 3;
constexpr int kHudColor = 6;

constexpr std::string_view kFrameEdge =
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";
// The edge fills columns 2 to 79, between the two corners.
static_assert(kFrameEdge.size() == 78);

constexpr std::string_view kBlanks = "                            ";  // 28

// The view is given its length of one because the array has no terminating zero.
void printGlyphAt(DisplayState& d, int row, int column, uint8_t glyph) {
    const char text[1] = {static_cast<char>(glyph)};
    printAt(d, row, column, std::string_view(text, 1));
}

// One turn of the spinner over the frame; the last pause is shorter.
void spinOnce(Machine& m) {
    DisplayState& d = m.display;
    for (const std::string_view glyph : {"\\", "\xB3", "/", "-"}) {
        printAt(d, 10, 10, glyph);
        busyPause(m, 1500);
    }
    busyPause(m, 1000);
}

// Rows 2 to 22 and columns 2 to 79 are left, the inside of the frame.
bool outsideWalkableCells(int row, int column) {
    return row <= 1 || row >= 23 || column <= 1 || column >= 80;
}

// A row then a column, each from a fresh draw: 0..22 and 0..79.
FieldCell drawCell(RandomGenerator& random) {
    // Separate statements fix which draw is the row: draws of 0.5 and 0.25 give row 11, column 20.
    // Swapping them would change the field a seed produces.
    const auto row = static_cast<int16_t>(std::floor(23.0f * random.randomUnit()));
    const auto column = static_cast<int16_t>(std::floor(80.0f * random.randomUnit()));
    return {row, column};
}

// Refuses the hero's start and the frame, and keeps the dagger out of the row and column of Life.
// That last test reads the stored Life cell, so it relies on Life being placed earlier in the same
// run. No other items are compared, so two may share a cell, where the later glyph shows.
bool rejected(ItemKind kind, FieldCell cell, const LevelState& level) {
    if (cell == kHeroStartCell) return true;
    if (outsideWalkableCells(cell.row, cell.column)) return true;
    if (kind == ItemKind::Dagger) {
        const FieldCell life = level.itemCell(ItemKind::Life);
        if (cell.row == life.row || cell.column == life.column) return true;
    }
    return false;
}

void printLabelAndValue(DisplayState& d, int column, std::string_view label, float value) {
    moveCursor(d, 1, column);
    printInline(d, label);
    printNumber(d, value);
}

}  // namespace

void startField(Machine& m, const GameState& game, LevelState& level) {
    DisplayState& d = m.display;
    // Must come before placeItems, whose cells all follow from this seed.
    m.random.seedRandom(timerSeconds(m));
    level.heroRow = static_cast<float>(kHeroStartCell.row);
    level.heroCol = static_cast<float>(kHeroStartCell.column);
    setScreenMode(d, 2);
    setScreenMode(d, 12);
    clearScreen(d);
    setTextColor(d, kLoadingColor);
    printAt(d, 12, 24, "Making Playing Field...");
    // The second pass redraws the same frame; what it adds is another turn of the spinner.
    for (int pass = 0; pass < 2; ++pass) {
        setTextColor(d, kFrameColor);
        drawFieldFrame(d);
        spinOnce(m);
    }
    placeItems(m, game, level);
    // Blanks the loading message once more, over any item just printed there.
    printAt(d, 12, 24, kBlanks.substr(0, 24));
    // Comes after the last blanking, which would erase any scenery it overlapped.
    drawLevelScenery(d, static_cast<int>(game.level));
}

void drawFieldFrame(DisplayState& d) {
    // The glyphs are code page 437's double lines: 205 (0xCD) along the edges, 186 down the sides,
    // 201 and 187 for the top corners, 200 and 188 for the bottom ones.
    printAt(d, 1, 2, kFrameEdge);
    printGlyphAt(d, 1, 1, 201);
    printGlyphAt(d, 1, 80, 187);
    for (int row = 2; row <= 22; ++row) printGlyphAt(d, row, 1, 186);
    printGlyphAt(d, 23, 1, 200);
    printAt(d, 23, 2, kFrameEdge);
    printGlyphAt(d, 23, 80, 188);
    for (int row = 2; row <= 22; ++row) printGlyphAt(d, row, 80, 186);
}

void placeItems(Machine& m, const GameState& game, LevelState& level) {
    DisplayState& d = m.display;
    setTextColor(d, kItemColor);
    // Clears the 23-character message and the spinner before any item is printed, so these blanks
    // cannot wipe one.
    printAt(d, 12, 24, kBlanks);
    printAt(d, 10, 10, kBlanks.substr(0, 2));
    for (int i = 0; i < kItemKinds; ++i) {
        const auto kind = static_cast<ItemKind>(i);
        FieldCell cell = drawCell(m.random);
        while (rejected(kind, cell, level)) cell = drawCell(m.random);
        level.itemCell(kind) = cell;
        printGlyphAt(d, cell.row, cell.column, kItemGlyphs[static_cast<size_t>(i)]);
    }
    drawMonster(d, static_cast<int>(game.level));
}

void drawHud(DisplayState& d, const GameState& game, const LevelState& level) {
    setTextColor(d, kHudColor);
    printAt(d, 1, 2, "Tamko>");
    // The columns are fixed, so a value must fit before the next label: "Life:" ends at column 13,
    // leaving three columns before "Dagger:" at 17.
    printLabelAndValue(d, 9, "Life:", level.life);
    printLabelAndValue(d, 17, "Dagger:", level.dagger);
    printLabelAndValue(d, 28, "Lives:", game.lives);
    printLabelAndValue(d, 38, "Spells:", level.spells);
    printLabelAndValue(d, 48, "Sword:", level.sword);
    printLabelAndValue(d, 57, "Armor:", level.armor);
    printLabelAndValue(d, 67, "Steps:", level.stepsLeft);
    setTextColor(d, kHeroColor);
    // The position is kept as floats and printed at the nearest cell, halves going away from zero:
    // row 11.5 shows at 12.
    printGlyphAt(d, static_cast<int>(std::lround(level.heroRow)),
                 static_cast<int>(std::lround(level.heroCol)), kHeroGlyph);
}

}  // namespace vq
