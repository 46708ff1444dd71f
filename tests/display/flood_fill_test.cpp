#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <vector>

#include "base/fatal_error.hpp"
#include "display/display_state.hpp"
#include "display/draw_commands.hpp"
#include "display/raster.hpp"
#include "support/pixel_sets.hpp"

namespace vq {
namespace {

using testing::countColor;

// The 4-connected area around (x, y) that does not cross the border colour.
std::vector<bool> reachable(const DisplayState& d, int x, int y, uint8_t border) {
    std::vector<bool> seen(static_cast<size_t>(d.width()) * d.height(), false);
    if (d.pixel(x, y) == border) return seen;
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[y * d.width() + x] = true;
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        const std::array<std::pair<int, int>, 4> next{
            {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= d.width() || ny >= d.height()) continue;
            const size_t i = static_cast<size_t>(ny) * d.width() + nx;
            if (seen[i] || d.pixel(nx, ny) == border) continue;
            seen[i] = true;
            queue.push_back({nx, ny});
        }
    }
    return seen;
}

// After the fill every pixel holds what the reachable area says it should.
void expectFilledExactly(const DisplayState& before, const DisplayState& after, int x, int y,
                         uint8_t paint, uint8_t border) {
    const std::vector<bool> area = reachable(before, x, y, border);
    int wrong = 0;
    for (int py = 0; py < before.height(); ++py)
        for (int px = 0; px < before.width(); ++px) {
            const uint8_t want = area[py * before.width() + px] ? paint : before.pixel(px, py);
            wrong += after.pixel(px, py) != want;
        }
    EXPECT_EQ(wrong, 0) << "fill from " << x << "," << y;
}

void fillAndCompare(DisplayState& d, int x, int y, int paint, int border) {
    const DisplayState before = d;
    floodFill(d, x, y, paint, border);
    expectFilledExactly(before, d, x, y, mapDrawingColor(d, paint), mapDrawingColor(d, border));
}

DisplayState modeTwelve() {
    DisplayState d;
    setScreenMode(d, 12);
    return d;
}

TEST(Fills, PaintEqualToBorderFillsTheInsideOfAClosedOutline) {
    DisplayState d = modeTwelve();
    runDrawCommands(d, "bm100,100 c 8 r 40 d 30 l 40 u 30");
    fillAndCompare(d, 120, 115, 8, 8);
    EXPECT_EQ(countColor(d, 8), 41 * 31);
    EXPECT_EQ(d.pixel(99, 115), 0);
    EXPECT_EQ(d.penX, 120);
    EXPECT_EQ(d.penY, 115);
    EXPECT_EQ(d.drawingColor, 8);
}

TEST(Fills, ADiagonalOutlineHoldsTheFill) {
    DisplayState d = modeTwelve();
    // A diamond of corner-touching pixels only.
    runDrawCommands(d, "bm200,100 c 15 f 30 g 30 h 30 e 30");
    const int outline = countColor(d, 15);
    fillAndCompare(d, 200, 130, 7, 15);
    EXPECT_EQ(d.pixel(200, 99), 0);
    EXPECT_EQ(d.pixel(169, 130), 0);
    EXPECT_EQ(countColor(d, 15), outline);
    EXPECT_GT(countColor(d, 7), 1500);
}

TEST(Fills, AStartOnTheBorderPaintsNothingButMovesThePen) {
    DisplayState d = modeTwelve();
    runDrawCommands(d, "bm10,10 c 8 r 20");
    floodFill(d, 15, 10, 8, 8);
    EXPECT_EQ(countColor(d, 8), 21);
    EXPECT_EQ(d.penX, 15);
    EXPECT_EQ(d.penY, 10);
}

TEST(Fills, AStartOffTheScreenPaintsNothingAndKeepsTheColour) {
    DisplayState d = modeTwelve();
    runDrawCommands(d, "c 3");
    floodFill(d, 700, 10, 8, 8);
    EXPECT_EQ(countColor(d, 8), 0);
    EXPECT_EQ(d.penX, 700);
    EXPECT_EQ(d.drawingColor, 3);
}

TEST(Fills, ShapesThatWindBackAroundCornersFillCompletely) {
    const char* outlines[] = {
        // A U opening upwards, filled from the foot of one arm.
        "bm100,100 c 8 d 100 r 100 u 100 l 30 d 70 l 40 u 70 l 30",
        // A U opening downwards, filled from one arm.
        "bm300,300 c 8 u 100 r 100 d 100 l 30 u 70 l 40 d 70 l 30",
        // A square spiral.
        "bm100,300 c 8 r 160 d 160 l 160 u 140 r 140 d 120 l 120 u 100 r 100 d 80 l 80 u 60 r 60",
        // A comb whose teeth hang down and rise up.
        "bm400,100 c 8 r 200 d 100 l 20 u 80 l 20 d 80 l 20 u 80 l 20 d 80 l 20 u 80 l 20 d 80 "
        "l 20 u 80 l 20 d 80 l 20 u 80 l 20 d 80 u 100",
    };
    const std::pair<int, int> starts[] = {{105, 105}, {305, 295}, {105, 305}, {405, 195}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(outlines[i]);
        for (const auto& [paint, border] : {std::pair{8, 8}, std::pair{7, 8}}) {
            DisplayState d = modeTwelve();
            runDrawCommands(d, outlines[i]);
            fillAndCompare(d, starts[i].first, starts[i].second, paint, border);
        }
    }
}

TEST(Fills, PixelsAlreadyInThePaintColourLetTheFillPass) {
    DisplayState d = modeTwelve();
    runDrawCommands(d, "bm50,50 c 15 r 60 d 60 l 60 u 60 bm60,80 c 8 r 40");
    fillAndCompare(d, 55, 55, 8, 15);
}

// A span in which nothing changed is not followed further: a row already in the
// paint colour from wall to wall stops a fill whose border colour differs, as
// the game's fill always did (none of its pictures meets the case).
TEST(Fills, ARowAlreadyInThePaintColourStopsAFillOfAnotherBorder) {
    DisplayState d = modeTwelve();
    runDrawCommands(d, "bm100,100 c 15 r 100 d 100 l 100 u 100 bm101,150 c 7 r 98");
    floodFill(d, 150, 120, 7, 15);
    EXPECT_EQ(d.pixel(150, 101), 7);
    EXPECT_EQ(d.pixel(150, 149), 7);
    EXPECT_EQ(d.pixel(150, 151), 0);
    EXPECT_EQ(d.pixel(150, 199), 0);
}

TEST(Fills, ColoursAreMappedAsForLines) {
    DisplayState d = modeTwelve();
    runDrawCommands(d, "bm10,10 c 15 r 10 d 10 l 10 u 10");
    floodFill(d, 15, 15, 20, 31);  // both become 15
    EXPECT_EQ(countColor(d, 15), 121);
}

TEST(Fills, WholeScreenFromAnyPoint) {
    DisplayState d = modeTwelve();
    floodFill(d, 320, 240, 9, 9);
    EXPECT_EQ(countColor(d, 9), 640 * 480);
}

TEST(Fills, RunningOutOfSpanMemory) {
    DisplayState d = modeTwelve();
    std::array<FillSpan, kFillMinimumSpans - 1> tooLittle;
    try {
        fillArea(d, 5, 5, 3, 3, tooLittle);
        FAIL() << "filled without memory";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.message(), "Out of memory");
    }
    // A screen striped with many openings leaves many spans pending at once.
    for (int y = 2; y < 480; y += 2)
        for (int x = 0; x < 640; ++x) d.pixel(x, y) = (x % 4 == 1) ? 0 : 5;
    std::array<FillSpan, 16> small;
    EXPECT_THROW(fillArea(d, 0, 1, 5, 5, small), FatalError);
    EXPECT_NO_THROW(floodFill(d, 0, 1, 5, 5));  // the fill's own memory holds them
}

// Random closed outlines, scribbles and specks: with paint equal to border the
// fill paints exactly the area a breadth-first search reaches.
TEST(Fills, PaintEqualToBorderPaintsExactlyTheReachableArea) {
    std::mt19937 random(1990);
    for (int trial = 0; trial < 150; ++trial) {
        DisplayState d = modeTwelve();
        const int corners = 3 + random() % 12;
        const int firstX = random() % 640, firstY = random() % 480;
        int x = firstX, y = firstY;
        for (int i = 1; i < corners; ++i) {
            const int nx = random() % 640, ny = random() % 480;
            drawLine(d, x, y, nx, ny, 8);
            x = nx;
            y = ny;
        }
        drawLine(d, x, y, firstX, firstY, 8);
        const int specks = random() % 400;
        for (int i = 0; i < specks; ++i) d.pixel(random() % 640, random() % 480) = 8;
        int startX = random() % 640, startY = random() % 480;
        while (d.pixel(startX, startY) == 8) startX = (startX + 1) % 640;
        SCOPED_TRACE("trial " + std::to_string(trial));
        fillAndCompare(d, startX, startY, 8, 8);
    }
}

// The same for an area that holds neither colour, as the game's other fills are.
TEST(Fills, PaintOtherThanBorderPaintsTheReachableAreaOfAFreshScreen) {
    std::mt19937 random(2026);
    for (int trial = 0; trial < 60; ++trial) {
        DisplayState d = modeTwelve();
        for (int i = 0; i < 12; ++i)
            drawLine(d, random() % 640, random() % 480, random() % 640, random() % 480, 15);
        for (int i = 0; i < 300; ++i) d.pixel(random() % 640, random() % 480) = 1 + random() % 5;
        int startX = random() % 640, startY = random() % 480;
        while (d.pixel(startX, startY) == 15) startX = (startX + 1) % 640;
        SCOPED_TRACE("trial " + std::to_string(trial));
        fillAndCompare(d, startX, startY, 7, 15);
    }
}

}  // namespace
}  // namespace vq
