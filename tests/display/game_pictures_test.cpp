// The interpreter against what the game's own pictures are known to cover.
#include <gtest/gtest.h>

#include <set>

#include "display/display_state.hpp"
#include "display/draw_commands.hpp"
#include "frontend/front_pictures.hpp"
#include "play/level_pictures.hpp"

namespace vq {
namespace {

// Bounding box with inclusive edges. It starts inside out, so the first add() sets all four sides;
// a box that never got a point keeps left greater than right.
struct Extent {
    int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
    void add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// A negative colour takes in every pixel that is not 0. Asking for colour 0 gives an empty box,
// because the test for a lit pixel comes first.
Extent extentOf(const DisplayState& d, int color = -1) {
    Extent e;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (d.pixel(x, y) != 0 && (color < 0 || d.pixel(x, y) == color)) e.add(x, y);
    return e;
}

TEST(GamePictures, MenuDaggerCoversItsPlace) {
    DisplayState d;
    setScreenMode(d, 13);
    // All strings run on the same display, as each one goes on from the pen and colour the last
    // one left.
    for (auto s : daggerPicture) runDrawCommands(d, s);
    const Extent e = extentOf(d);
    EXPECT_EQ(e.left, 10);
    EXPECT_EQ(e.right, 27);
    EXPECT_EQ(e.top, 22);
    EXPECT_EQ(e.bottom, 52);
    std::set<int> colors;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (d.pixel(x, y)) colors.insert(d.pixel(x, y));
    // The outline in 6 and the first blade stroke in 16 are drawn over again.
    EXPECT_EQ(colors, (std::set<int>{18, 19, 20, 21, 186}));
}

TEST(GamePictures, LevelOneTreeStandsOnItsFoot) {
    DisplayState d;
    setScreenMode(d, 12);
    drawTree(d, 145, 300);
    // Trunk and crown are told apart by colour alone: 6 for the trunk, 2 for the crown.
    const Extent all = extentOf(d), trunk = extentOf(d, 6), crown = extentOf(d, 2);
    EXPECT_EQ(all.left - 145, -8);
    EXPECT_EQ(all.right - 145, 14);
    // Offsets are taken from the foot passed to drawTree, with y growing downwards: -31 is above
    // the foot and 3 is below it.
    EXPECT_EQ(all.top - 300, -31);
    EXPECT_EQ(all.bottom - 300, 3);
    EXPECT_EQ(trunk.left - 145, -4);
    EXPECT_EQ(trunk.right - 145, 10);
    EXPECT_EQ(trunk.top - 300, -16);
    EXPECT_EQ(trunk.bottom - 300, 3);
    EXPECT_EQ(crown.left - 145, -8);
    EXPECT_EQ(crown.right - 145, 14);
    EXPECT_EQ(crown.top - 300, -31);
    EXPECT_EQ(crown.bottom - 300, -16);
    // How much of two text cells of mode 12 the tree draws over.
    const auto drawnInCell = [&d](int row, int column) {
        int n = 0;
        // Rows and columns count from 1. Cell (18, 19) is thus y 272 to 287 and x 144 to 151,
        // which is 128 pixels, 124 of them drawn.
        for (int y = 16 * (row - 1); y < 16 * row; ++y)
            for (int x = 8 * (column - 1); x < 8 * column; ++x) n += d.pixel(x, y) != 0;
        return n;
    };
    EXPECT_EQ(drawnInCell(18, 19), 124);
    EXPECT_EQ(drawnInCell(17, 18), 3);
}

}  // namespace
}  // namespace vq
