/*
 * Draws each of the five victory pictures on a fresh mode 13 display and measures what lands on
 * the screen. A table gives, for each level, the number of command strings, the opening of the
 * first one, the set of colours and the box around them. The first test scans the screen against
 * that table; the second checks the picture list and that the levels on either side of 1 to 5 give
 * no strings.
 */
#include "play/victory_pictures.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "display/display_state.hpp"

namespace vq {
namespace {

// The four edges are inclusive pixel coordinates: 138 to 154 for level 5 is a picture 17 pixels
// wide.
struct PictureCase {
    int level;
    size_t strings;
    std::string firstCommands;
    std::set<int> colors;
    int left, right, top, bottom;
};

// Both ends belong to the set: range(21, 24) gives 21, 22, 23 and 24.
std::set<int> range(int first, int last) {
    std::set<int> s;
    for (int c = first; c <= last; ++c) s.insert(c);
    return s;
}

std::set<int> join(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const PictureCase kPictures[] = {
    {1, 11, "u 1 c 16 d 1 c 121 u 15 e 6 r 3 d 28",
     join(join(join({16,  121, 40, 113, 4,   118, 123, 169, 194, 242, 2,
                     116, 117, 17, 141, 254, 6,   138, 139, 20,  193},
                    range(21, 24)),
               range(186, 189)),
          range(183, 185)),
     134, 169, 79, 112},
    {2, 8, "c 18 l 3 d 1 l 1 d 1 l 3 u 1", join(range(18, 24), {186}), 135, 170, 84, 117},
    {3, 14, " c 113 u 5 e 1 u 1 e 2 r 5 f 2 g 2", {113, 4, 40, 111, 184}, 159, 188, 91, 135},
    {4, 5, "c 15 u 1 r 1 u 3 r 1 u 1 r 1 u 1", {15, 12, 4}, 150, 176, 92, 112},
    {5,
     3,
     "bm150, 70 c 12 l 8 g 4 d 8 f 4 r 8 e 4 u 8 h 4",
     {12, 64, 65, 66, 74, 76},
     138,
     154,
     70,
     86},
};

TEST(VictoryPictures, EachHasItsStringsFirstCommandsExtentAndColours) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.level);
        const auto strings = victoryPictureStrings(c.level);
        // An assertion, as strings[0] is read next and must exist.
        ASSERT_EQ(strings.size(), c.strings);
        EXPECT_EQ(strings[0].substr(0, c.firstCommands.size()), c.firstCommands);

        // The level-play screen switches to mode 13: the pen starts at the centre.
        DisplayState d;
        setScreenMode(d, 12);
        setScreenMode(d, 13);
        drawVictoryPicture(d, c.level);
        std::set<int> colors;
        // Each edge starts beyond the opposite side, so the first drawn pixel replaces all four; a
        // blank screen keeps 320 and -1 and fails.
        int left = 320, right = -1, top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const int color = d.pixel(x, y);
                // Colour 0 counts as background and enters neither the colours nor the box.
                if (color == 0) continue;
                colors.insert(color);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_EQ(colors, c.colors);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
    }
}

TEST(VictoryPictures, ThePictureToolKnowsAllFive) {
    const PictureList list = victoryPictures();
    ASSERT_EQ(list.size(), 5u);
    for (const NamedPicture& p : list) {
        EXPECT_EQ(p.mode, 13);
        EXPECT_NE(p.draw, nullptr);
    }
    EXPECT_TRUE(victoryPictureStrings(0).empty());
    EXPECT_TRUE(victoryPictureStrings(6).empty());
}

}  // namespace
}  // namespace vq
