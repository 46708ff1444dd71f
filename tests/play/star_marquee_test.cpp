/*
 * Checks the ring of stars round an 80-column text page by reading star positions back from rows 1
 * and 22 and columns 1 and 80. Most tests draw single frames straight onto a display, and the last
 * one runs a timed cycle on a machine. Together they pin the spacing, the direction, the text left
 * alone inside the ring and the keys left in the queue.
 */
#include "play/star_marquee.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "display/text_output.hpp"
#include "game/screen_helpers.hpp"
#include "play/victory_text_pages.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

DisplayState textPage() {
    DisplayState d;
    setScreenMode(d, 2);
    setScreenMode(d, 0);
    return d;
}

std::vector<int> starColumnsOfRow(const DisplayState& d, int row) {
    std::vector<int> columns;
    for (int c = 1; c <= 80; ++c)
        if (d.cell(row, c).character == '*') columns.push_back(c);
    return columns;
}

std::vector<int> starRowsOfColumn(const DisplayState& d, int column) {
    std::vector<int> rows;
    // Rows 1 and 22 are left out because their corner cells belong to the top and bottom edges and
    // would be counted twice.
    for (int r = 2; r <= 21; ++r)
        if (d.cell(r, column).character == '*') rows.push_back(r);
    return rows;
}

std::vector<int> everyFifth(int first, int last) {
    std::vector<int> v;
    for (int x = first; x <= last; x += 5) v.push_back(x);
    return v;
}

struct FrameCase {
    int frame;
    std::vector<int> row1, row22, column80, column1;
};

TEST(StarMarquee, FramesOneAndTwoPutTheStarsWhereTheyCircle) {
    // From frame 1 to 2 the top row's stars move left (6 to 5), the left column's down (3 to 4),
    // the bottom row's right (2 to 3) and the right column's up (5 to 4), so the ring turns
    // counterclockwise.
    const FrameCase cases[] = {
        {1, everyFifth(1, 76), everyFifth(2, 77), {5, 10, 15, 20}, {3, 8, 13, 18}},
        {2, everyFifth(5, 80), everyFifth(3, 78), {4, 9, 14, 19}, {4, 9, 14, 19}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.frame);
        DisplayState d = textPage();
        setTextColor(d, 9);
        drawStarMarqueeFrame(d, c.frame);
        EXPECT_EQ(starColumnsOfRow(d, 1), c.row1);
        EXPECT_EQ(starColumnsOfRow(d, 22), c.row22);
        EXPECT_EQ(starRowsOfColumn(d, 80), c.column80);
        EXPECT_EQ(starRowsOfColumn(d, 1), c.column1);
        EXPECT_EQ(d.cell(1, c.row1.front()).attribute, 9);
    }
}

TEST(StarMarquee, EveryFrameHasOneStarInFiveAlongEachEdgeAndRepeatsAfterFive) {
    DisplayState d = textPage();
    drawStarMarqueeFrame(d, 1);
    const auto first = d.cells;
    for (int frame = 1; frame <= 5; ++frame) {
        // The frames go onto the same display, so the counts below also prove that a frame erases
        // the stars of the one before.
        drawStarMarqueeFrame(d, frame);
        EXPECT_EQ(starColumnsOfRow(d, 1).size(), 16u);
        EXPECT_EQ(starColumnsOfRow(d, 22).size(), 16u);
        EXPECT_EQ(starRowsOfColumn(d, 1).size(), 4u);
        EXPECT_EQ(starRowsOfColumn(d, 80).size(), 4u);
        if (frame > 1) {
            EXPECT_NE(d.cells, first);
        }
    }
    drawStarMarqueeFrame(d, 1);
    EXPECT_EQ(d.cells, first);
}

TEST(StarMarquee, NeverTouchesTheTextInsideTheFrame) {
    DisplayState d = textPage();
    printVictoryTextPage(d, 1);
    const auto page = d.cells;
    for (int cycle = 0; cycle < 3; ++cycle)
        for (int frame = 1; frame <= 5; ++frame) drawStarMarqueeFrame(d, frame);
    for (int row = 2; row <= 21; ++row)
        for (int column = 2; column <= 79; ++column)
            ASSERT_EQ(d.cell(row, column), page[(row - 1) * 80 + column - 1])
                << row << "," << column;
    // Makes sure the page really held text, since two blank pages would compare equal too.
    EXPECT_EQ(d.cell(2, 13).character, 'G');
    EXPECT_EQ(d.cell(6, 13).character, 'P');
}

TEST(StarMarquee, OneCycleHoldsEachOfItsFiveFramesAndLeavesKeysQueued) {
    testing::TestMachine tm("wait 0.1\nkey x\nwait 10\n");
    enterTextMode(tm.machine);
    runStarMarquee(tm.machine);
    // The key arrives after 0.1 seconds, yet the cycle runs its full five frames and does not take
    // it from the queue.
    EXPECT_NEAR(tm.host.seconds(), 5 * kStarMarqueeFrameSeconds, 1e-6);
    EXPECT_EQ(tm.machine.keyboard.size(), 1);
    EXPECT_EQ(starColumnsOfRow(tm.machine.display, 1), everyFifth(2, 77));  // frame 5
}

}  // namespace
}  // namespace vq
