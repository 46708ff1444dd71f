/*
 * Renders a text page to an RGB image and checks that its last cell reaches the right edge of 640
 * pixels, whether the page has 80 or 40 columns. A white full block is printed in the last column,
 * and the image is then probed at both sides of that cell.
 */
#include "display/screen_image.hpp"

#include <gtest/gtest.h>

#include "display/text_output.hpp"

namespace vq {
namespace {

// The column in which the white ink of the text page's row 1 ends.
int lastInkColumn(const RgbImage& image) {
    // Only the red byte is read, which is enough for white ink. Without any ink the result is -1.
    int last = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgb[(static_cast<size_t>(y) * image.width + x) * 3] > 200)
                last = std::max(last, x);
    return last;
}

TEST(ScreenImage, TextPagesFillTheWidthWithEightOrSixteenPixelsACell) {
    for (const int columns : {80, 40}) {
        SCOPED_TRACE(columns);
        DisplayState d;
        // The text mode takes its column count from the mode before it: 80 after mode 2, 40 after
        // mode 13.
        setScreenMode(d, columns == 80 ? 2 : 13);
        setScreenMode(d, 0);
        ASSERT_EQ(d.columns(), columns);
        setTextColor(d, 15);
        moveCursor(d, 1, columns);
        printInline(d, "\xDB");  // a full block fills its whole cell
        RgbImage image;
        renderScreen(d, image);
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 400);
        EXPECT_EQ(lastInkColumn(image), 639);
        // The last cell starts at x 632 with 80 columns and at x 624 with 40. That pixel has to be
        // bright and the one to its left dark, which fixes the cell's width.
        EXPECT_GT(image.rgb[(static_cast<size_t>(8) * 640 + (640 - 640 / columns)) * 3], 200);
        EXPECT_LT(image.rgb[(static_cast<size_t>(8) * 640 + (640 - 640 / columns) - 1) * 3], 50);
    }
}

}  // namespace
}  // namespace vq
