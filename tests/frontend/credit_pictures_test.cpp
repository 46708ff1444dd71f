#include "frontend/credit_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "display/display_state.hpp"
#include "support/pixel_sets.hpp"

namespace vq {
namespace {

using Box = testing::PixelBox;

// The group's name and, far below it, the author's small handle, all in red.
TEST(CreditPictures, LogoLettersAndHandleFillTheirAreas) {
    EXPECT_EQ(groupLogoPicture[0].substr(0, 9), "bm280,180");
    DisplayState d;
    setScreenMode(d, 12);
    drawGroupLogo(d);
    Box name, handle;
    std::set<int> colors;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (const int c = d.pixel(x, y)) {
                colors.insert(c);
                (y < 230 ? name : handle).add(x, y);
            }
    EXPECT_EQ(colors, std::set<int>{4});
    EXPECT_EQ(name.left, 171);
    EXPECT_EQ(name.right, 328);
    EXPECT_EQ(name.top, 137);
    EXPECT_EQ(name.bottom, 184);
    EXPECT_EQ(handle.left, 211);
    EXPECT_EQ(handle.right, 240);
    EXPECT_EQ(handle.top, 275);
    EXPECT_EQ(handle.bottom, 280);
}

// Two strokes of 181 and 201 positions leave a clear red T, its stem under the
// middle of its bar, with a thin trail of the sweep around it.
TEST(CreditPictures, TheSweptInitialEndsAsAT) {
    const InitialStroke& bar = authorInitialStrokes[0];
    const InitialStroke& stem = authorInitialStrokes[1];
    EXPECT_EQ(bar.positions, 181);
    EXPECT_EQ(bar.pauseCount, 200);
    EXPECT_EQ(bar.blackEndShiftX, 1);
    EXPECT_EQ(bar.blackAnchorShiftY, 0);
    EXPECT_EQ(stem.positions, 201);
    EXPECT_EQ(stem.pauseCount, 201);
    EXPECT_EQ(stem.blackEndShiftX, 0);
    EXPECT_EQ(stem.blackAnchorShiftY, 19);

    DisplayState d;
    setScreenMode(d, 12);
    drawAuthorInitial(d);
    // The bar is level, the stem upright from its middle down to the foot.
    ASSERT_EQ(bar.anchorY, bar.toY);
    ASSERT_EQ(stem.anchorX, stem.toX);
    EXPECT_EQ(stem.anchorX, (bar.anchorX + bar.toX) / 2);
    EXPECT_EQ(stem.toY, bar.toY + 1);
    for (int x = std::min(bar.anchorX, bar.toX); x <= std::max(bar.anchorX, bar.toX); ++x)
        ASSERT_EQ(d.pixel(x, bar.toY), 4) << x;
    for (int y = stem.toY; y <= stem.anchorY; ++y) ASSERT_EQ(d.pixel(stem.toX, y), 4) << y;

    int trail = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            const int c = d.pixel(x, y);
            if (c == 0) continue;
            ASSERT_EQ(c, 4) << x << "," << y;
            ASSERT_TRUE(x >= 1 && x <= 400 && y >= 1 && y <= 200) << x << "," << y;
            if (y != bar.toY && x != stem.toX) ++trail;
        }
    EXPECT_GT(trail, 100);
}

}  // namespace
}  // namespace vq
