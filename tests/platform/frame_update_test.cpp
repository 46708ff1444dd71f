#include "platform/web/frame_update.hpp"

#include <gtest/gtest.h>

namespace vq {
namespace {

using Rect = FrameUpdate::Rect;
using Rects = std::vector<Rect>;

// A frame of W x H black pixels (3 tiles and a part across, 2 down at 70 x 20).
RgbImage frame(int width = 70, int height = 20) {
    return RgbImage{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
}

void paint(RgbImage& f, int x, int y, uint8_t red) {
    f.rgb[(static_cast<size_t>(y) * f.width + x) * 3] = red;
}

TEST(FrameUpdate, TheFirstFrameAndANewSizeAreWhole) {
    FrameUpdate update;
    RgbImage f = frame();
    EXPECT_EQ(update.update(f, false), (Rects{{0, 0, 70, 20}}));
    EXPECT_EQ(update.update(f, false), Rects{}) << "nothing changed";
    EXPECT_EQ(update.update(f, true), (Rects{{0, 0, 70, 20}})) << "asked for the whole";
    EXPECT_EQ(update.update(frame(40, 10), false), (Rects{{0, 0, 40, 10}}));
}

TEST(FrameUpdate, OnlyTheChangedTilesInRunsAlongTheirRow) {
    FrameUpdate update;
    RgbImage f = frame();
    update.update(f, false);
    paint(f, 40, 5, 9);  // the second tile of the first row
    EXPECT_EQ(update.update(f, false), (Rects{{32, 0, 32, 16}}));
    paint(f, 1, 17, 9);   // the second row: its first tile,
    paint(f, 69, 16, 9);  // and its last, cut at the frame's edge
    EXPECT_EQ(update.update(f, false), (Rects{{0, 16, 32, 4}, {64, 16, 6, 4}}));
    paint(f, 2, 17, 9);   // tiles side by side make one run
    paint(f, 33, 19, 9);
    EXPECT_EQ(update.update(f, false), (Rects{{0, 16, 64, 4}}));
    const uint8_t* rgba = update.rgba();
    const size_t at = (static_cast<size_t>(19) * 70 + 33) * 4;
    EXPECT_EQ(rgba[at], 9);
    EXPECT_EQ(rgba[at + 3], 255) << "opaque";
}

}  // namespace
}  // namespace vq
