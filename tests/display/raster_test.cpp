/*
 * Checks line drawing by comparing the lit pixels of a display with hand-written sets and with a
 * separate closed formula. Further tests cover clipping, the limits on coordinates, the mapping of
 * colours in each mode, and the pen and colour that a line leaves for later draw commands. Most
 * tests set a graphics mode first, because drawing in the text mode throws.
 */
#include "display/raster.hpp"

#include <gtest/gtest.h>

#include <random>

#include "base/fatal_error.hpp"
#include "display/display_state.hpp"
#include "display/draw_commands.hpp"
#include "support/pixel_sets.hpp"

namespace vq {
namespace {

using testing::litPixels;
using testing::PixelSet;

// Draws on a fresh display each time, so the returned set holds nothing but this line.
PixelSet lineOnScreen(int mode, int x1, int y1, int x2, int y2) {
    DisplayState d;
    setScreenMode(d, mode);
    drawLine(d, x1, y1, x2, y2, 1);
    return litPixels(d);
}

// The rasteriser written out as its closed formula, for lines on the screen.
PixelSet formulaLine(int x1, int y1, int x2, int y2) {
    // Working from left to right makes both end orders give the same pixels and keeps the
    // divisions below free of negative numbers.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1, m = std::abs(y2 - y1), s = y2 >= y1 ? 1 : -1;
    PixelSet set;
    // Vertical lines and single points end here, which keeps a zero out of the divisors further
    // down.
    if (dx == 0) {
        for (int k = 0; k <= m; ++k) set.insert({x1, y1 + s * k});
    } else if (m < dx) {
        // Adding 3/4 before rounding down makes y step once the exact line is a quarter of a pixel
        // past the last row. From (0, 0) to (10, 1), k = 2 gives 38 / 40 = 0 and k = 3 gives 42 /
        // 40 = 1.
        for (int k = 0; k <= dx; ++k)
            set.insert({x1 + k, y1 + s * ((4 * k * m + 3 * dx) / (4 * dx))});
    } else {
        // The same bias with the axes exchanged. Exact diagonals come here too, where the 3/4
        // drops out and x moves by k.
        for (int k = 0; k <= m; ++k) set.insert({x1 + (4 * k * dx + 3 * m) / (4 * m), y1 + s * k});
    }
    return set;
}

TEST(Lines, BiasedStepping) {
    struct Case {
        int x1, y1, x2, y2;
        PixelSet pixels;
    };
    // In the first case the step comes at once: k = 1 gives (4 + 12) / 16 = 1. The second case is
    // its mirror image about the diagonal.
    const Case cases[] = {
        {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {0,
         0,
         10,
         1,
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {7, 9, 7, 9, {{7, 9}}},
        {3, 3, 6, 6, {{3, 3}, {4, 4}, {5, 5}, {6, 6}}},
        {5, 2, 5, 5, {{5, 2}, {5, 3}, {5, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineOnScreen(13, c.x1, c.y1, c.x2, c.y2), c.pixels)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(lineOnScreen(13, c.x2, c.y2, c.x1, c.y1), c.pixels) << "reversed";
    }
}

TEST(Lines, BothEndOrdersSetTheSamePixels) {
    // The line spans 80 columns and 100 rows, so it steps by rows and lights 101 pixels with both
    // ends counted.
    const PixelSet forward = lineOnScreen(12, 120, 340, 200, 240);
    EXPECT_EQ(forward, lineOnScreen(12, 200, 240, 120, 340));
    EXPECT_EQ(forward.size(), 101u);  // one pixel a row
    EXPECT_TRUE(forward.count({120, 340}) && forward.count({200, 240}));
}

TEST(Lines, RasteriserMatchesItsFormulaForRandomLines) {
    // A fixed seed repeats the same 400 lines on every run, so a failure can be reproduced.
    std::mt19937 random(4);
    DisplayState d;
    setScreenMode(d, 12);
    for (int trial = 0; trial < 400; ++trial) {
        const int x1 = random() % 640, y1 = random() % 480;
        const int x2 = random() % 640, y2 = random() % 480;
        // The display is reused between trials, so the last line has to go before the next is
        // compared.
        clearScreen(d);
        drawLine(d, x1, y1, x2, y2, 1);
        ASSERT_EQ(litPixels(d), formulaLine(x1, y1, x2, y2))
            << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

TEST(Lines, ClippedAtTheBottomEdge) {
    DisplayState d;
    setScreenMode(d, 13);
    drawLine(d, 1, 1, 319, 300, 1);
    // The far end is moved to where the line crosses row 199: x 319 - 101 - 6.
    EXPECT_EQ(litPixels(d), formulaLine(1, 1, 212, 199));
    // The pen goes to the end that was asked for, not to the clipped one, so relative commands
    // would go on from off the screen.
    EXPECT_EQ(d.penX, 319);
    EXPECT_EQ(d.penY, 300);
}

TEST(Lines, ClippingAtEveryEdgeKeepsOnlyPixelsOfTheScreen) {
    DisplayState d;
    setScreenMode(d, 13);
    drawLine(d, -40, 50, 400, 120, 1);  // through the left and right edges
    const PixelSet lit = litPixels(d);
    // The line falls 70 rows over 440 columns: at x 0 it has dropped 6.4 rows from 50, and at x
    // 319 it is 12.9 rows short of 120. One pixel in each column makes 320.
    EXPECT_TRUE(lit.count({0, 56}) && lit.count({319, 107}));
    EXPECT_EQ(lit.size(), 320u);
    clearScreen(d);
    drawLine(d, -10, -10, -1, 300, 1);  // wholly left of the screen
    drawLine(d, 330, 5, 400, 100, 1);   // wholly right
    EXPECT_TRUE(litPixels(d).empty());
    clearScreen(d);
    drawLine(d, -100, 250, 400, -50, 1);  // crosses the screen corner to corner
    EXPECT_FALSE(litPixels(d).empty());
}

TEST(Lines, FarOffEndsOverflowTheClipping) {
    DisplayState d;
    setScreenMode(d, 13);
    // An end at -8191 is still accepted although it is far off the screen; two further out, at
    // -8193, the clipping overflows.
    EXPECT_NO_THROW(drawLine(d, -8191, 5, 10, 5, 1));
    try {
        drawLine(d, -8193, 5, 10, 5, 1);
        FAIL() << "no overflow";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.message(), "Overflow");
    }
    EXPECT_THROW(drawLine(d, 40000, 5, 10, 5, 1), FatalError);  // beyond 16 bits
}

TEST(Lines, ColourMappingPerMode) {
    struct Case {
        int mode, color, mapped;
    };
    // Mode 13 keeps the low eight bits, so 300 becomes 44 and -1 becomes 255. Mode 12 does the
    // same and then caps at 15: 271 gives 15, but 256 gives 0. Mode 2 turns whatever is left above
    // 0 into 1.
    const Case cases[] = {
        {13, 44, 44}, {13, 300, 44}, {13, -1, 255}, {13, 0, 0},    {12, 20, 15},
        {12, 15, 15}, {12, 7, 7},    {12, 256, 0},  {12, 271, 15}, {2, 0, 0},
        {2, 7, 1},    {2, 255, 1},   {2, 256, 0},
    };
    for (const Case& c : cases) {
        DisplayState d;
        setScreenMode(d, c.mode);
        // A line whose ends meet sets a single pixel, which is enough to read the mapped colour
        // back.
        drawLine(d, 3, 3, 3, 3, c.color);
        EXPECT_EQ(d.pixel(3, 3), c.mapped) << c.mode << " " << c.color;
        EXPECT_EQ(d.drawingColor, c.mapped);
    }
}

TEST(Lines, TextColourAndPenCarryIntoDrawingCommands) {
    DisplayState d;
    setScreenMode(d, 12);
    setTextColor(d, 4);
    // With no colour argument the line takes the text colour and makes it the drawing colour,
    // which the "r 5" below then uses from the pen at (50, 20).
    drawLine(d, 10, 10, 50, 20);
    EXPECT_EQ(d.pixel(10, 10), 4);
    EXPECT_EQ(d.drawingColor, 4);
    runDrawCommands(d, "r 5");
    for (int x = 50; x <= 55; ++x) EXPECT_EQ(d.pixel(x, 20), 4) << x;
    EXPECT_EQ(d.penX, 55);
}

TEST(Lines, NothingIsDrawnInTheTextMode) {
    // A new display starts in the text mode, so no mode is set here.
    DisplayState d;
    EXPECT_THROW(drawLine(d, 1, 1, 2, 2, 1), FatalError);
    EXPECT_THROW(floodFill(d, 1, 1, 2, 2), FatalError);
}

TEST(Lines, SinglesRoundHalvesToEven) {
    EXPECT_EQ(lineCoordinate(2.5), 2);
    EXPECT_EQ(lineCoordinate(3.5), 4);
    EXPECT_EQ(lineCoordinate(-2.5), -2);
    EXPECT_EQ(lineCoordinate(7.4), 7);
    // The range is checked after rounding: 32767.4 becomes 32767 and fits in 16 bits, while 32768
    // does not.
    EXPECT_EQ(lineCoordinate(32767.4), 32767);
    EXPECT_THROW(lineCoordinate(32768.0), FatalError);
    EXPECT_THROW(lineCoordinate(-1e9), FatalError);
}

}  // namespace
}  // namespace vq
