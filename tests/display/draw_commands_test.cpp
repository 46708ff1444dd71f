/*
 * Runs drawing command strings against fresh screens and compares the lit pixels, pen, colour,
 * scale and angle they leave. Expected shapes are either listed as pixels or drawn with drawLine
 * on a second screen of the same mode. The pen, colour, scale and angle live in the DisplayState
 * and carry over from one string to the next until clearScreen, so the order of runs within a test
 * matters. The last test splits the work into readDrawCommands and runDrawing and requires the
 * same result as runDrawCommands.
 */
#include "display/draw_commands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fatal_error.hpp"
#include "display/display_state.hpp"
#include "display/raster.hpp"
#include "support/pixel_sets.hpp"

namespace vq {
namespace {

using testing::litPixels;
using testing::PixelSet;

struct Stroke {
    int x1, y1, x2, y2;
};

// The pixels of strokes drawn as lines, on a screen of the same mode.
PixelSet strokePixels(int mode, const std::vector<Stroke>& strokes) {
    DisplayState d;
    setScreenMode(d, mode);
    // Colour 1 stands in for whatever colour the commands use: the pixel sets compare positions,
    // and colours are checked separately through pixel().
    for (const Stroke& s : strokes) drawLine(d, s.x1, s.y1, s.x2, s.y2, 1);
    return litPixels(d);
}

DisplayState screenOf(int mode) {
    DisplayState d;
    setScreenMode(d, mode);
    return d;
}

// Returns the fault's message, or an empty string when the commands ran to their end.
std::string faultOf(int mode, std::string_view commands) {
    DisplayState d = screenOf(mode);
    try {
        runDrawCommands(d, commands);
    } catch (const FatalError& e) {
        return e.message();
    }
    return "";
}

TEST(DrawCommands, MenuDaggerOpening) {
    DisplayState d = screenOf(13);
    // The lower left corner closes on itself: l 17 goes from x 27 to 10, d 4 returns to row 45,
    // and r 6 passes over the starting pixel (15, 45) to end at 16.
    runDrawCommands(d, "bm15, 45 c 6 d 7 r 7 u 7 r 5 u 4 l 17 d 4 r 6");
    EXPECT_EQ(litPixels(d), strokePixels(13, {{15, 45, 15, 52},
                                              {15, 52, 22, 52},
                                              {22, 52, 22, 45},
                                              {22, 45, 27, 45},
                                              {27, 45, 27, 41},
                                              {27, 41, 10, 41},
                                              {10, 41, 10, 45},
                                              {10, 45, 16, 45}}));
    EXPECT_EQ(d.pixel(15, 45), 6);
    EXPECT_EQ(d.penX, 16);
    EXPECT_EQ(d.penY, 45);
    EXPECT_EQ(d.drawingColor, 6);
}

TEST(DrawCommands, AfterClearScreenThePenStartsAtTheCentre) {
    DisplayState d = screenOf(13);
    runDrawCommands(d, "r 9");
    clearScreen(d);
    // The b prefix survives the colour command and applies to d 7, which moves the pen from (160,
    // 100) to (160, 107) without drawing; r 7 is the first visible stroke.
    runDrawCommands(d, "b c 6 d 7 r 7 u 7");
    EXPECT_EQ(litPixels(d), strokePixels(13, {{160, 107, 167, 107}, {167, 107, 167, 100}}));
    EXPECT_EQ(d.pixel(160, 107), 6);
}

TEST(DrawCommands, ANumberEndsAtTheNextCommandLetter) {
    DisplayState d = screenOf(12);
    // The letters e, f, g and h are diagonals: e 3 goes three right and three up, from (55, 422)
    // to (58, 419).
    runDrawCommands(d, "bm55, 425c 1 u 3 e 3 u 1 e 3");
    EXPECT_EQ(
        litPixels(d),
        strokePixels(
            12, {{55, 425, 55, 422}, {55, 422, 58, 419}, {58, 419, 58, 418}, {58, 418, 61, 415}}));
    EXPECT_EQ(d.pixel(55, 425), 1);
}

TEST(DrawCommands, ColoursAboveFifteenDrawWhiteInModeTwelve) {
    DisplayState d = screenOf(12);
    d.penX = 10;
    d.penY = 10;
    runDrawCommands(d, "c 20 l 1 u 1");
    EXPECT_EQ(litPixels(d), (PixelSet{{10, 10}, {9, 10}, {9, 9}}));
    EXPECT_EQ(d.pixel(9, 9), 15);
}

TEST(DrawCommands, APrefixDiesWithItsString) {
    DisplayState d = screenOf(13);
    // The final b has no move to apply to and is dropped at the end of the string. Otherwise u 1
    // in the next string would draw nothing.
    runDrawCommands(d, "bm100,100 b r 4 b d 4 b");
    EXPECT_TRUE(litPixels(d).empty());
    runDrawCommands(d, "c 16 u 1 c 17 b l 3");
    EXPECT_EQ(litPixels(d), (PixelSet{{104, 104}, {104, 103}}));
    EXPECT_EQ(d.pixel(104, 104), 16);
    EXPECT_EQ(d.penX, 101);
    EXPECT_EQ(d.drawingColor, 17);
}

TEST(DrawCommands, MovesAndTheirNumbers) {
    struct Case {
        const char* commands;
        int penX, penY;  // from (160, 100)
        PixelSet lit;
    };
    // A move without a number goes 1, but a semicolon or a lone sign in its place gives 0. Signs
    // multiply, so --5 is 5 and +-+ 5 is -5. Numbers and pen positions wrap to 16 bits: 1 + 32767
    // becomes -32768. For m, a sign before the first number makes both relative; bm 10,-20 stays
    // absolute because only the second has one.
    const Case cases[] = {
        {"u", 160, 99, {{160, 100}, {160, 99}}},
        {"r 1 2", 172, 100, {}},
        {"d 0", 160, 100, {{160, 100}}},
        {"b c 5 u 3", 160, 97, {}},
        {"n r 10 d 5", 160, 105, {}},
        {"B R 3 U2", 163, 98, {}},
        {"b r -5", 155, 100, {}},
        {"b r --5", 165, 100, {}},
        {"b r +-+ 5", 155, 100, {}},
        {"b r 5;b u 3", 165, 97, {}},
        {"b r;", 160, 100, {}},
        {"b r -", 160, 100, {}},
        {"b\tr\t7", 167, 100, {}},
        {"b e 3 b f 2 b g 1 b h 4", 160, 96, {}},
        {"b r 12345", static_cast<int16_t>(160 + 12345), 100, {}},
        {"b r 12345  ", static_cast<int16_t>(160 + 12345), 100, {}},
        {"b u 65535", 160, 101, {}},  // five digits wrap to -1
        {"bm 10,20", 10, 20, {}},
        {"bm+10,-20", 170, 80, {}},
        {"bm-10,20", 150, 120, {}},
        {"bm 10,-20", 10, -20, {}},
        {"bm 5;,6", 5, 6, {}},
        {"bm ,7", 0, 7, {}},
        {"bm 1,0 b r 32767", -32768, 0, {}},
    };
    for (const Case& c : cases) {
        DisplayState d = screenOf(13);
        runDrawCommands(d, c.commands);
        EXPECT_EQ(d.penX, c.penX) << c.commands;
        EXPECT_EQ(d.penY, c.penY) << c.commands;
        // An empty set means the pixels are not checked for that case, not that the screen must be
        // blank.
        if (!c.lit.empty()) {
            EXPECT_EQ(litPixels(d), c.lit) << c.commands;
        }
    }
}

TEST(DrawCommands, BlanksInsideANumberDoNotEndIt) {
    DisplayState d = screenOf(13);
    runDrawCommands(d, "r 1 2");
    // A stroke includes both ends, so a length of 12 lights 13 pixels, x 160 to 172.
    EXPECT_EQ(litPixels(d).size(), 13u);
    EXPECT_EQ(d.pixel(172, 100), 15);
}

TEST(DrawCommands, StayPrefixDrawsButKeepsThePen) {
    DisplayState d = screenOf(13);
    runDrawCommands(d, "n r 10 d 5");
    EXPECT_EQ(litPixels(d), strokePixels(13, {{160, 100, 170, 100}, {160, 100, 160, 105}}));
}

TEST(DrawCommands, ColourFortyFourPerMode) {
    DisplayState d = screenOf(13);
    runDrawCommands(d, "c 44 r 2");
    EXPECT_EQ(d.pixel(161, 100), 44);
    EXPECT_EQ(d.palette[44], (PaletteEntry{63, 63, 0}));
    d = screenOf(12);
    runDrawCommands(d, "c 44 r 2");
    EXPECT_EQ(d.pixel(321, 240), 15);
    d = screenOf(2);
    // Mode 2 has two colours: 44 draws as 1, while 256, whose low byte is 0, draws as 0 and leaves
    // (324, 100) dark.
    runDrawCommands(d, "c 44 r 2 c 256 r 2");
    EXPECT_EQ(d.pixel(321, 100), 1);
    EXPECT_EQ(d.pixel(324, 100), 0);
}

TEST(DrawCommands, MalformedStringsAreIllegalFunctionCalls) {
    // The accepted ranges are 1 to 255 for s, 0 to 3 for a and -360 to 360 for ta. Unlike moves,
    // c, s, a and ta need a number. Five digits are accepted only when nothing but blanks follows,
    // so u 12345; fails although b r 12345 passes, and blanks do not hide a sixth digit.
    const char* faults[] = {
        ",",        "5",        ";",          "q",
        "x",        "u =",      "r 3 , 4",    "c",
        "cu",       "s",        "s 0",        "s 256",
        "s -1",     "a",        "a 4",        "a -1",
        "t",        "tb",       "t a 5",      "ta 361",
        "ta -361",  "m",        "m 5",        "m 5 6",
        "m 5;6",    "p",        "p 5",        "p 5 5",
        "u 12345u", "u 12345;", "u 123456",   "u 1 2 3 4 5 6",
        "bm 1,2 c", "r 5 -3",   "bm 32767,0",
    };
    for (const char* s : faults) EXPECT_EQ(faultOf(13, s), "Illegal function call") << s;
    // These sit on the edge of the rules: a semicolon supplies the number missing after c, the
    // range limits themselves are valid, and a colour above 255 is no fault.
    for (const char* s : {"", "u 3", "c;u", "s 255 a 3 ta -360 ta 360 ta 0", "c 300", "p 5,5"})
        EXPECT_EQ(faultOf(13, s), "") << s;
    DisplayState text;
    // Without a graphics mode even an empty string is refused, so the check does not depend on
    // meeting a command.
    EXPECT_THROW(runDrawCommands(text, ""), FatalError);
    EXPECT_THROW(runDrawCommands(text, "u 1"), FatalError);
}

TEST(DrawCommands, StrokesBeforeAFaultStayDrawn) {
    DisplayState d = screenOf(13);
    EXPECT_THROW(runDrawCommands(d, "r 5 c"), FatalError);
    // The string is not validated as a whole first: r 5 has lit x 160 to 165 before the c without
    // a number faults.
    EXPECT_EQ(litPixels(d).size(), 6u);
}

TEST(DrawCommands, ScaleMultipliesByAQuarterTruncatingTowardZero) {
    struct Case {
        const char* commands;
        int penX;
    };
    // Distance times scale over 4, cut toward zero: s 2 with 3 is 1.5, so right gives 161 and left
    // 159, not 158. s 255 with 1 is 63.75 and moves 63. Absolute targets are not scaled, hence bm
    // 4,0 ends at 4.
    const Case cases[] = {
        {"s 8 b r 10", 180}, {"s 4 b r 10", 170},  {"s 2 b r 3", 161},   {"s 2 b l 3", 159},
        {"s 1 b r 3", 160},  {"s 255 b r 1", 223}, {"s 3 bm +4,0", 163}, {"s 3 bm 4,0", 4},
    };
    for (const Case& c : cases) {
        DisplayState d = screenOf(12);
        d.penX = 160;
        runDrawCommands(d, c.commands);
        EXPECT_EQ(d.penX, c.penX) << c.commands;
    }
}

TEST(DrawCommands, AnglesTurnRelativeMovesCounterClockwiseOnTheGlass) {
    struct Case {
        int mode;
        const char* commands;
        int dx, dy;
    };
    // Rows count downward, so a quarter turn left makes r go to negative y. Pixels are not square
    // in every mode, and a turn keeps the length seen on the screen: 12 columns equal 10 rows in
    // mode 13, and 24 columns equal 10 rows in mode 2. Absolute moves ignore the angle.
    const Case cases[] = {
        {12, "a 1 b r 10", 0, -10},
        {12, "a 2 b r 10", -10, 0},
        {12, "a 3 b r 10", 0, 10},
        {12, "ta 90 b u 10", -10, 0},
        {12, "ta -90 b u 10", 10, 0},
        {12, "a 0 b r 10", 10, 0},
        {13, "a 1 b r 12", 0, -10},
        {13, "a 1 b u 10", -12, 0},
        {2, "a 1 b r 24", 0, -10},
        {12, "ta 45 b r 10", 7, -7},
        {12, "ta 360 b r 10", 10, 0},
        {12, "a 1 b m+10,0", 0, -10},
        {12, "a 1 bm 10,0", 10 - 320, 0 - 240},
    };
    for (const Case& c : cases) {
        DisplayState d = screenOf(c.mode);
        const int startX = d.penX, startY = d.penY;
        runDrawCommands(d, c.commands);
        EXPECT_EQ(d.penX - startX, c.dx) << c.mode << " " << c.commands;
        EXPECT_EQ(d.penY - startY, c.dy) << c.mode << " " << c.commands;
    }
}

TEST(DrawCommands, RotatedPathsCloseWithoutDrift) {
    for (int mode : {2, 12, 13}) {
        DisplayState d = screenOf(mode);
        const int startX = d.penX, startY = d.penY;
        runDrawCommands(d, "ta 30 r 40 u 40 l 40 d 40 ta 17 s 7 e 9 f 9 g 9 h 9");
        // Scale 7 and angle 17 still apply. In mode 12 each r 3 rises about 1.5 rows; cutting each
        // to 1 would give 3, while l 9 comes back 4, so fractions must not be lost between
        // strokes.
        runDrawCommands(d, "r 3 r 3 r 3 l 9");
        EXPECT_EQ(d.penX, startX) << mode;
        EXPECT_EQ(d.penY, startY) << mode;
    }
}

TEST(DrawCommands, ScaleAndAngleOutliveAStringButNotAClear) {
    DisplayState d = screenOf(12);
    runDrawCommands(d, "s 8 a 2");
    runDrawCommands(d, "b r 5");
    // Scale 8 doubles the 5 and angle 2 turns it round: 320 - 10 = 310.
    EXPECT_EQ(d.penX, 310);
    clearScreen(d);
    // Scale 0 acts as no scaling, the same as s 4, so the next b r 5 goes the plain 5 to 325.
    EXPECT_EQ(d.drawCommands.scale, 0);
    EXPECT_EQ(d.drawCommands.angle, 0);
    runDrawCommands(d, "b r 5");
    EXPECT_EQ(d.penX, 325);
}

TEST(DrawCommands, ThePenMayLeaveTheScreen) {
    DisplayState d = screenOf(13);
    // A sign after M makes the move relative: up and left off the screen.
    runDrawCommands(d, "bm -200,-150 m 10,10");
    // The pen stands at (160 - 200, 100 - 150) = (-40, -50), and only the part of the line on the
    // screen lights pixels.
    EXPECT_EQ(litPixels(d), strokePixels(13, {{10, 10, -40, -50}}));
    runDrawCommands(d, "bm 5000,5000 r 10 bm 300,100 r 30 l 60");
    EXPECT_EQ(d.penX, 270);
    EXPECT_EQ(litPixels(d).size(), 11u + 50u);  // x 270..319 of row 100
    // A stroke too long for the line arithmetic faults with its own message: 8850 columns from
    // -8840 to 10 overflow, while 7850 from -7840 pass.
    EXPECT_EQ(faultOf(13, "bm -9000,0 m 10,100"), "Overflow");
    EXPECT_EQ(faultOf(13, "bm -8000,0 m 10,100"), "");
}

TEST(DrawCommands, FillAtThePen) {
    DisplayState d = screenOf(12);
    // The box has its outline on x and y 10 to 20, so the fill of colour 2 stops at border 4 and
    // (21, 15) stays 0.
    runDrawCommands(d, "bm 10,10 c 4 r 10 d 10 l 10 u 10 bm 15,15 p 2,4");
    EXPECT_EQ(d.pixel(15, 15), 2);
    EXPECT_EQ(d.pixel(11, 19), 2);
    EXPECT_EQ(d.pixel(21, 15), 0);
    EXPECT_EQ(d.penX, 15);
    EXPECT_EQ(d.drawingColor, 2);
    runDrawCommands(d, "r 3");
    EXPECT_EQ(d.pixel(18, 15), 2);
    runDrawCommands(d, "bm 900,15 p 9,4");
    // The p command leaves its paint as the drawing colour even when the pen is off the screen and
    // nothing is painted.
    EXPECT_EQ(d.drawingColor, 9);
    EXPECT_EQ(testing::countColor(d, 9), 0);
}

// A string read once draws, each time it runs, what the string itself draws with
// the pen, colour, scale and angle of that moment, and faults where it does.
TEST(DrawCommands, AStringReadOnceDrawsAsTheStringDoes) {
    const std::string_view picture = "c 4 u 5 r 3 b d 2 n e 4 m +2,-7 ta 30 l 6 c 2 s 6 g 3 p 2,4";
    const DrawingProgram program = readDrawCommands(picture);
    EXPECT_FALSE(program.faultAt);
    DisplayState byString = screenOf(12), byProgram = screenOf(12);
    // The picture ends with scale 6 and an angle of 30 degrees, which carry into the next round
    // unless the string between sets them. The program must therefore take scale and angle when it
    // runs, not when it was read.
    for (const char* between : {"bm 100,100", "bm 300,200 a 1 s 8", "bm 50,400 ta 45"}) {
        runDrawCommands(byString, between);
        runDrawCommands(byProgram, between);
        runDrawCommands(byString, picture);
        runDrawing(byProgram, program);
        EXPECT_EQ(byProgram.pixels, byString.pixels) << between;
        EXPECT_EQ(byProgram.penX, byString.penX) << between;
        EXPECT_EQ(byProgram.penY, byString.penY) << between;
        EXPECT_EQ(byProgram.drawingColor, byString.drawingColor) << between;
        EXPECT_EQ(byProgram.drawCommands.scale, byString.drawCommands.scale) << between;
        EXPECT_EQ(byProgram.drawCommands.angle, byString.drawCommands.angle) << between;
    }

    const DrawingProgram faulty = readDrawCommands("r 5 c");
    // The fault lies where the number is missing, one past the c at index 4, which is here the end
    // of the string. Reading only records it; runDrawing draws r 5 first and then throws.
    EXPECT_EQ(faulty.faultAt, 5u);
    DisplayState d = screenOf(13);
    EXPECT_THROW(runDrawing(d, faulty), FatalError);
    EXPECT_EQ(litPixels(d).size(), 6u);
    DisplayState text;
    EXPECT_THROW(runDrawing(text, program), FatalError);
}

}  // namespace
}  // namespace vq
