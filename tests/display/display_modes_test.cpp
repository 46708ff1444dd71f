/*
 * Checks what selecting a screen mode, clearing the screen and changing text colour, cursor or
 * palette leave behind in a DisplayState. Each test builds its own state, so the tests are
 * independent, but inside one the calls build on each other. setScreenMode compares the request
 * with the mode in force, so earlier selections decide whether it clears and reloads or does
 * nothing. Bad arguments surface as a FatalError whose message is compared.
 */
#include <gtest/gtest.h>

#include "base/fatal_error.hpp"
#include "display/display_state.hpp"
#include "display/text_output.hpp"

namespace vq {
namespace {

TEST(ScreenModes, GeometryColoursAndPenOfEachMode) {
    struct Case {
        int mode, width, height, columns, rows, textColor, penX, penY;
    };
    // The pen starts at half the width and height, so 640 by 480 gives (320, 240).
    const Case cases[] = {
        {2, 640, 200, 80, 25, 1, 320, 100},
        {12, 640, 480, 80, 30, 15, 320, 240},
        {13, 320, 200, 40, 25, 15, 160, 100},
    };
    for (const Case& c : cases) {
        DisplayState d;
        setScreenMode(d, c.mode);
        EXPECT_EQ(d.width(), c.width) << c.mode;
        EXPECT_EQ(d.height(), c.height) << c.mode;
        EXPECT_EQ(d.columns(), c.columns) << c.mode;
        EXPECT_EQ(d.rows(), c.rows) << c.mode;
        EXPECT_EQ(d.textColor, c.textColor) << c.mode;
        EXPECT_EQ(d.drawingColor, c.textColor) << c.mode;
        EXPECT_EQ(d.penX, c.penX) << c.mode;
        EXPECT_EQ(d.penY, c.penY) << c.mode;
        EXPECT_EQ(d.windowTop, 1);
        // The text window stops one row above the last: 25 rows give 1 to 24.
        EXPECT_EQ(d.windowBottom, c.rows - 1);
    }
}

TEST(ScreenModes, PalettesAfterSelection) {
    DisplayState d;
    setScreenMode(d, 13);
    EXPECT_EQ(d.palette[18], (PaletteEntry{8, 8, 8}));
    EXPECT_EQ(d.palette[40], (PaletteEntry{63, 0, 0}));
    // Entries 32 to 247 form nine blocks of 24, so 111 = 32 + 3 * 24 + 7 is entry 7 of the fourth
    // block; 184 and 186 are entries 8 and 10 of the seventh, counting from 0.
    EXPECT_EQ(d.palette[111], (PaletteEntry{28, 0, 7}));
    EXPECT_EQ(d.palette[184], (PaletteEntry{16, 0, 0}));
    EXPECT_EQ(d.palette[186], (PaletteEntry{16, 8, 0}));
    EXPECT_EQ(d.palette[44], (PaletteEntry{63, 63, 0}));
    EXPECT_EQ(d.palette[6], (PaletteEntry{42, 21, 0}));
    EXPECT_EQ(d.palette[31], (PaletteEntry{63, 63, 63}));
    EXPECT_EQ(d.palette[247], (PaletteEntry{11, 12, 16}));  // last of the ninth block
    EXPECT_EQ(d.palette[248], (PaletteEntry{0, 0, 0}));
    setScreenMode(d, 2);
    EXPECT_EQ(d.palette[1], (PaletteEntry{63, 63, 63}));
    setScreenMode(d, 12);
    EXPECT_EQ(d.palette[14], (PaletteEntry{63, 63, 21}));
}

TEST(ScreenModes, SameModeChangesNothing) {
    DisplayState d;
    setScreenMode(d, 12);
    d.pixel(5, 5) = 9;
    setPaletteEntry(d, 15, 60);
    moveCursor(d, 7, 9);
    setScreenMode(d, 12);
    EXPECT_EQ(d.pixel(5, 5), 9);
    EXPECT_EQ(d.palette[15], (PaletteEntry{60, 0, 0}));
    EXPECT_EQ(d.cursorRow, 7);
    EXPECT_EQ(d.cursorColumn, 9);
    // A real change clears and reloads, even coming back to the same mode.
    setScreenMode(d, 2);
    setScreenMode(d, 12);
    EXPECT_EQ(d.pixel(5, 5), 0);
    EXPECT_EQ(d.palette[15], (PaletteEntry{63, 63, 63}));
}

TEST(ScreenModes, TextPageWidthDependsOnTheModeLeft) {
    DisplayState d;
    setScreenMode(d, 13);
    // Mode 0 takes over the column count of the mode just left, 40 here. Passing through mode 2
    // afterwards gives 80, so the earlier 40 is not remembered.
    setScreenMode(d, 0);
    EXPECT_EQ(d.columns(), 40);
    setScreenMode(d, 13);
    setScreenMode(d, 2);
    setScreenMode(d, 0);
    EXPECT_EQ(d.columns(), 80);
}

TEST(ScreenModes, ColourSwitchOffAndOnAreDifferentModes) {
    DisplayState d;
    setScreenMode(d, 2);
    setScreenMode(d, 0, 0, 0, 0);
    printInline(d, "x");
    setScreenMode(d, 0);  // colour switch on: another mode, cleared again
    EXPECT_EQ(d.cell(1, 1).character, ' ');
    printInline(d, "y");
    setScreenMode(d, 0);  // the same mode: nothing happens
    EXPECT_EQ(d.cell(1, 1).character, 'y');
}

TEST(ScreenModes, ClearScreenResetsPenAndDrawingColourOnly) {
    DisplayState d;
    setScreenMode(d, 13);
    setTextColor(d, 6);
    d.penX = 3;
    d.drawingColor = 44;
    d.drawCommands.scale = 8;
    setPaletteEntry(d, 3, 1);
    clearScreen(d);
    EXPECT_EQ(d.penX, 160);
    EXPECT_EQ(d.penY, 100);
    // The drawing colour returns to the current text colour 6, not to the 15 the mode started
    // with.
    EXPECT_EQ(d.drawingColor, 6);
    EXPECT_EQ(d.drawCommands.scale, 0);
    EXPECT_EQ(d.textColor, 6);
    EXPECT_EQ(d.palette[3], (PaletteEntry{1, 0, 0}));
}

TEST(ScreenModes, RangeErrorsAreIllegalFunctionCalls) {
    DisplayState d;
    setScreenMode(d, 12);
    // True only for a FatalError with exactly this message. One with another message gives false,
    // and an exception of another type escapes and fails the test.
    auto illegal = [](auto&& call) {
        try {
            call();
        } catch (const FatalError& e) {
            return e.message() == "Illegal function call";
        }
        return false;
    };
    EXPECT_TRUE(illegal([&] { setScreenMode(d, 1); }));
    EXPECT_TRUE(illegal([&] { setScreenMode(d, 0, 0, 1, 0); }));
    EXPECT_TRUE(illegal([&] { setTextColor(d, 16); }));
    EXPECT_TRUE(illegal([&] { moveCursor(d, 0, 1); }));
    // Rows and columns count from 1 up to the mode's size, 30 by 80 here, so 31 and 81 are the
    // first values refused.
    EXPECT_TRUE(illegal([&] { moveCursor(d, 31, 1); }));
    EXPECT_TRUE(illegal([&] { moveCursor(d, 1, 81); }));
    EXPECT_TRUE(illegal([&] { setPaletteEntry(d, 16, 0); }));
    EXPECT_TRUE(illegal([&] { setPaletteEntry(d, 1, 64); }));
    EXPECT_TRUE(illegal([&] { setPaletteEntry(d, 1, -1); }));
    setScreenMode(d, 2);
    // Mode 2 refuses this even though 1 is the text colour it starts with.
    EXPECT_TRUE(illegal([&] { setTextColor(d, 1); }));
    setScreenMode(d, 13);
    EXPECT_FALSE(illegal([&] { setTextColor(d, 255); }));
    EXPECT_FALSE(illegal([&] { moveCursor(d, 25, 40); }));
}

TEST(ScreenModes, PaletteChangeRecoloursAtOnceAndLastsUntilAModeChange) {
    DisplayState d;
    setScreenMode(d, 12);
    printInline(d, "A");
    setPaletteEntry(d, 15, 60);
    clearScreen(d);
    EXPECT_EQ(d.palette[15], (PaletteEntry{60, 0, 0}));
    // Red sits in the low byte, green in the next and blue in the third, each 0 to 63, so a plain
    // 60 sets red and zeroes the other two.
    setPaletteEntry(d, 14, 60 + 256 * 63 + 65536 * 63);
    EXPECT_EQ(d.palette[14], (PaletteEntry{60, 63, 63}));
}

}  // namespace
}  // namespace vq
