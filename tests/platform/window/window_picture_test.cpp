#include <gtest/gtest.h>

#include "display/display_state.hpp"
#include "display/text_output.hpp"
#include "platform/shown_frame.hpp"
#include "platform/window/picture_fit.hpp"

namespace vq {
namespace {

struct FitCase {
    int outputWidth, outputHeight, screenWidth, screenHeight;
    bool integerScale;
    PictureRect expected;
};

TEST(PictureFit, FourByThreeLetterboxedAndWholeBlocks) {
    const FitCase cases[] = {
        // Every mode fills the same 4:3 picture.
        {1280, 960, 320, 200, false, {0, 0, 1280, 960}},
        {1280, 960, 640, 200, false, {0, 0, 1280, 960}},
        {1280, 960, 640, 400, false, {0, 0, 1280, 960}},
        // A wide window gets bars at the sides, a tall one above and below.
        {1920, 1080, 640, 480, false, {240, 0, 1440, 1080}},
        {800, 1000, 640, 480, false, {0, 200, 800, 600}},
        // Whole blocks: 320x200 as 2x2 (the nearest to 5:6 at this height), 640x480 as 1x1.
        {640, 480, 320, 200, true, {0, 40, 640, 400}},
        {640, 480, 640, 480, true, {0, 0, 640, 480}},
        {1280, 960, 640, 480, true, {0, 0, 1280, 960}},
        {1600, 1200, 320, 200, true, {0, 0, 1600, 1200}},  // 5x6 blocks, exactly 4:3
        {1280, 960, 640, 200, true, {0, 80, 1280, 800}},   // 2x4 blocks
        // Too small for one whole block: a plain 4:3 fit.
        {400, 300, 640, 480, true, {0, 0, 400, 300}},
    };
    for (const FitCase& c : cases) {
        const PictureRect r = fitPicture(c.outputWidth, c.outputHeight, c.screenWidth,
                                         c.screenHeight, c.integerScale);
        EXPECT_EQ(r.x, c.expected.x)
            << c.outputWidth << "x" << c.outputHeight << " " << c.screenWidth;
        EXPECT_EQ(r.y, c.expected.y)
            << c.outputWidth << "x" << c.outputHeight << " " << c.screenWidth;
        EXPECT_EQ(r.width, c.expected.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(r.height, c.expected.height) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(ShownFrame, ReprintingTheSameTextIsNoChangeButAPaletteEntryIs) {
    DisplayState d;
    setScreenMode(d, 12);
    printLine(d, "Press 1");
    ShownFrame shown;
    EXPECT_TRUE(shown.differsFrom(d, true));  // nothing shown yet
    shown.remember(d, true);

    const uint64_t version = d.version;
    moveCursor(d, 1, 1);
    printLine(d, "Press 1");        // what a menu does on every pass
    EXPECT_EQ(d.version, version);  // nothing new to look at
    EXPECT_FALSE(shown.differsFrom(d, true));

    setPaletteEntry(d, 15, 60);
    EXPECT_TRUE(shown.differsFrom(d, true));
    shown.remember(d, true);
    setScreenMode(d, 13);
    EXPECT_TRUE(shown.differsFrom(d, true));
}

TEST(ShownFrame, BlinkingOnlyMattersWithABlinkingCell) {
    DisplayState d;
    setScreenMode(d, 0);
    printLine(d, "steady");
    ShownFrame shown;
    shown.remember(d, true);
    EXPECT_FALSE(shown.differsFrom(d, false));
    setTextColor(d, 16 + 15);  // blinking white
    printLine(d, "blinks");
    shown.remember(d, true);
    EXPECT_TRUE(shown.differsFrom(d, false));
    EXPECT_FALSE(shown.differsFrom(d, true));
}

}  // namespace
}  // namespace vq
