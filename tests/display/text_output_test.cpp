/*
 * Checks how printed text moves the cursor, wraps, scrolls and changes the display, and how
 * numbers are turned into text. The tests place the cursor, print, and then read back the cursor,
 * the character grid or the pixels. Printing shares one cursor and text colour per display, so
 * each step in a test starts from where the previous one ended unless it moves the cursor first.
 */
#include "display/text_output.hpp"

#include <gtest/gtest.h>

#include <string>

#include "display/display_state.hpp"
#include "display/glyphs.hpp"
#include "display/number_text.hpp"
#include "display/screen_text.hpp"

namespace vq {
namespace {

// Columns count from 1 in the grid but from 0 in the returned string, so column 54 is found at
// index 53.
std::string rowText(const DisplayState& d, int row) {
    std::string s;
    for (int c = 1; c <= d.columns(); ++c) s += static_cast<char>(gridCharacter(d, row, c));
    return s;
}

TEST(Printing, LastColumnLeavesThePendingColumnAndOneNewLine) {
    DisplayState d;
    setScreenMode(d, 12);
    moveCursor(d, 1, 80);
    // The character fills column 80 and the line end then moves down just once. If the full row
    // wrapped by itself as well, the cursor would end on row 3.
    printLine(d, "\xBB");
    EXPECT_EQ(d.cursorRow, 2);
    EXPECT_EQ(d.cursorColumn, 1);
    moveCursor(d, 28, 80);
    printLine(d, "\xBB");
    EXPECT_EQ(d.cursorRow, 29);
    moveCursor(d, 3, 80);
    printInline(d, "x");
    EXPECT_EQ(d.cursorColumn, 81);  // pending: nothing moves yet
    // The pending move is carried out by the next character, which lands in column 1 of row 4.
    printInline(d, "y");
    EXPECT_EQ(d.cursorRow, 4);
    EXPECT_EQ(gridCharacter(d, 4, 1), 'y');
}

TEST(Printing, FitRuleStartsANewRowOnlyAwayFromColumnOne) {
    DisplayState d;
    setScreenMode(d, 12);
    moveCursor(d, 5, 77);
    // Columns 77 to 80 leave four cells for five characters, so the whole text moves to row 6 and
    // row 5 stays blank.
    printInline(d, "abcde");
    EXPECT_EQ(gridCharacter(d, 5, 77), ' ');
    EXPECT_EQ(rowText(d, 6).substr(0, 5), "abcde");
    moveCursor(d, 10, 1);
    const std::string hundred(100, 'z');
    // At column 1 a new row would gain nothing, so the text is written at once and broken at the
    // edge: 80 characters, then 20, leaving the cursor in column 21.
    printInline(d, hundred);
    EXPECT_EQ(rowText(d, 10), std::string(80, 'z'));
    EXPECT_EQ(rowText(d, 11).substr(0, 21), std::string(20, 'z') + " ");
    EXPECT_EQ(d.cursorRow, 11);
    EXPECT_EQ(d.cursorColumn, 21);
}

TEST(Printing, LastRowScrollsTheWindowAndKeepsItsOwnText) {
    DisplayState d;
    setScreenMode(d, 13);
    moveCursor(d, 1, 1);
    printInline(d, "top");
    moveCursor(d, 2, 1);
    printInline(d, "second");
    moveCursor(d, 25, 1);
    // Rows 1 to 24 scroll up by one while row 25 stays put, so the cursor ends on the emptied row
    // 24 and not below the new text.
    printLine(d, "bottom");
    EXPECT_EQ(d.cursorRow, 24);
    EXPECT_EQ(d.cursorColumn, 1);
    EXPECT_EQ(rowText(d, 1).substr(0, 6), "second");
    EXPECT_EQ(rowText(d, 25).substr(0, 6), "bottom");
    EXPECT_EQ(rowText(d, 24).substr(0, 6), "      ");
    // The pixels moved with the text: row 1 now shows the glyph of 's'.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(d.pixel(x, y), (kGlyphs8x8['s'][y] & (0x80 >> x)) ? 15 : 0);
}

TEST(Printing, GlyphReplacesTheWholeCell) {
    DisplayState d;
    setScreenMode(d, 13);
    // Fills the cell with another colour first, so that a glyph drawing only its ink would leave
    // some of the 44 behind.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) d.pixel(x, y) = 44;
    setTextColor(d, 18);
    printInline(d, " ");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(d.pixel(x, y), 0);
    moveCursor(d, 1, 1);
    printInline(d, "\xDB");  // a full block in the grey of entry 18
    EXPECT_EQ(d.pixel(3, 3), 18);
}

// The window host looks at the screen only when its version moves, so a reprint
// that leaves every pixel, cell and printed character as it was must not move it.
TEST(Printing, OnlyARealChangeMovesTheVersion) {
    struct Case {
        int mode;
        int color;
        const char* text;
        bool changes;
    };
    // Text, colour and mode each decide the outcome: a new colour counts as a change even for the
    // same letters, blanks printed over letters count, and ringing the bell does not.
    const Case cases[] = {
        {12, 15, "Menu", false}, {12, 14, "Menu", true}, {12, 15, "Menv", true},
        {13, 15, "Menu", false}, {0, 15, "Menu", false}, {0, 4, "Menu", true},
        {12, 0, "    ", true},   {12, 15, "\a", false},
    };
    for (const Case& c : cases) {
        DisplayState d;
        setScreenMode(d, c.mode);
        setTextColor(d, 15);
        printAt(d, 3, 5, "Menu");
        // Taken after the first print, so only the reprint below can make the difference.
        const uint64_t version = d.version;
        setTextColor(d, c.color);
        moveCursor(d, 3, 5);
        printInline(d, c.text);
        EXPECT_EQ(d.version != version, c.changes) << c.mode << " " << c.color << " " << c.text;
    }
}

TEST(Printing, ControlCodes) {
    DisplayState d;
    setScreenMode(d, 12);
    moveCursor(d, 3, 3);
    // The tab goes from column 3 to the next stop, column 9, as stops are eight columns apart.
    printInline(d, "\tX");
    EXPECT_EQ(gridCharacter(d, 3, 9), 'X');
    // Code 13 goes to the start of the next row, not back to the start of the same one.
    printInline(d, "\rY");
    EXPECT_EQ(gridCharacter(d, 4, 1), 'Y');
    printInline(d, std::string("\x02\x18\x1a\x1b", 4));  // cursor glyph and arrows are glyphs
    EXPECT_EQ(gridCharacter(d, 4, 2), 2);
    EXPECT_EQ(gridCharacter(d, 4, 5), 27);
    printInline(d, "\x07");
    EXPECT_EQ(d.bellsRung, 1);
    // Code 11 only sends the cursor home; the text on row 4 stays until code 12 clears the screen
    // below.
    printInline(d, "\x0b");
    EXPECT_EQ(d.cursorRow, 1);
    EXPECT_EQ(d.cursorColumn, 1);
    printInline(d, "\x0c");
    EXPECT_EQ(gridCharacter(d, 4, 1), ' ');
}

TEST(Printing, TextModeCellsCarryTheAttribute) {
    DisplayState d;
    setScreenMode(d, 2);
    setScreenMode(d, 0);
    setTextColor(d, 14);
    printInline(d, "A");
    EXPECT_EQ(d.cell(1, 1), (TextCell{'A', 14}));
    setTextColor(d, 20);
    printInline(d, "B");
    // Colours from 16 up blink: 20 is 16 + 4, stored as the blink bit 0x80 with colour 4, hence
    // 0x84.
    EXPECT_EQ(d.cell(1, 2), (TextCell{'B', 0x84}));
}

TEST(NumberText, AsPrinted) {
    // A number that is not negative gets a space in place of the sign, and each number ends in a
    // space. Seven digits are kept, so 9999999 is printed in full while 10000000 turns to exponent
    // form. The zero before the point is dropped.
    const std::pair<float, const char*> cases[] = {
        {185, " 185 "},
        {0, " 0 "},
        {-1, "-1 "},
        {0.5f, " .5 "},
        {9999999, " 9999999 "},
        {10000000, " 1E+07 "},
        {4, " 4 "},
        {255, " 255 "},
        {100.5f, " 100.5 "},
        {-0.25f, "-.25 "},
        {0.001f, " .001 "},
        {1e-8f, " 1E-08 "},
        {123456789.0f, " 1.234568E+08 "},
        {1.0f / 3, " .3333333 "},
        {2.5e-7f, " 2.5E-07 "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
}

TEST(NumberText, PrintNumberUsesTheFitRule) {
    DisplayState d;
    setScreenMode(d, 12);
    moveCursor(d, 1, 54);
    // The text " 4 " takes columns 54 to 56, its own spaces included, so the cursor stops at 57.
    printNumber(d, 4);
    EXPECT_EQ(rowText(d, 1).substr(53, 3), " 4 ");
    EXPECT_EQ(d.cursorColumn, 57);
    moveCursor(d, 2, 79);
    printNumber(d, 185);  // " 185 " does not fit in two cells
    EXPECT_EQ(rowText(d, 3).substr(0, 5), " 185 ");
}

}  // namespace
}  // namespace vq
