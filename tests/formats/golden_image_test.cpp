/*
 * Checks the comparison of a screen with a stored golden PNG, on small black images with single
 * pixels painted in. Most tests save a golden into the scratch folder, hand its path and a second
 * image to checkGoldenImage, and read the answer: an empty string for a match, otherwise the
 * reason. The environment variable VQ_WRITE_GOLDEN switches the same call from comparing to
 * writing, so the fixture clears it around each test.
 */
#include "formats/golden_image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/png_file.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

RgbImage blank(int width, int height) {
    return RgbImage{
        width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3), {}};
}

// Sets the green byte alone, which is enough for a pixel to differ from black. In an image 8 wide,
// pixel (5, 1) is number 13, and its green byte is at 13 * 3 + 1 = 40.
void paint(RgbImage& image, int x, int y) {
    image.rgb[(static_cast<size_t>(y) * image.width + x) * 3 + 1] = 255;
}

class GoldenImage : public ::testing::Test {
protected:
    // A value inherited from the shell would make the checks rewrite goldens instead of comparing
    // them.
    void SetUp() override { unsetenv("VQ_WRITE_GOLDEN"); }
    void TearDown() override { unsetenv("VQ_WRITE_GOLDEN"); }
    std::string golden(const RgbImage& image) {
        const std::string path = (folder_ / "screen.png").string();
        std::string error;
        EXPECT_TRUE(writePng(path, image, 1, error)) << error;
        return path;
    }
    // Must stay above folder_, which is initialised from it: members are initialised in the order
    // declared.
    const testing::ScratchFolder scratch_;
    const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(GoldenImage, CountsAndBoundsTheDifferingPixels) {
    RgbImage expected = blank(8, 6), actual = blank(8, 6);
    EXPECT_EQ(differenceOf(expected, actual).pixels, 0);
    paint(actual, 5, 1);
    paint(actual, 2, 3);
    paint(actual, 6, 4);
    // The bounds are inclusive: over (5, 1), (2, 3) and (6, 4), x runs 2..6 and y runs 1..4.
    const ImageDifference d = differenceOf(expected, actual);
    EXPECT_EQ(d.pixels, 3);
    EXPECT_EQ(d.left, 2);
    EXPECT_EQ(d.right, 6);
    EXPECT_EQ(d.top, 1);
    EXPECT_EQ(d.bottom, 4);
}

TEST_F(GoldenImage, AFailedMatchSaysWhereAndKeepsTheScreenBesideTheGolden) {
    const std::string path = golden(blank(8, 6));
    RgbImage actual = blank(8, 6);
    paint(actual, 3, 2);
    paint(actual, 4, 5);
    const std::string why = checkGoldenImage(path, actual);
    EXPECT_NE(why.find("in 2 pixels within x 3..4, y 2..5"), std::string::npos) << why;
    EXPECT_NE(why.find("screen.actual.png"), std::string::npos) << why;
    RgbImage kept;
    std::string error;
    ASSERT_TRUE(readPng(actualImagePath(path), kept, error)) << error;
    EXPECT_EQ(kept.rgb, actual.rgb);

    // A later match that passes clears the stale screen away.
    EXPECT_EQ(checkGoldenImage(path, blank(8, 6)), "");
    EXPECT_FALSE(std::filesystem::exists(actualImagePath(path)));
}

TEST_F(GoldenImage, SizesAndMissingFilesAreNamed) {
    const std::string path = golden(blank(8, 6));
    // Both sizes hold 144 bytes of pixels, so the byte count alone could not tell them apart.
    EXPECT_NE(checkGoldenImage(path, blank(6, 8)).find("the screen is 6x8, the golden 8x6"),
              std::string::npos);
    EXPECT_NE(checkGoldenImage((folder_ / "none.png").string(), blank(1, 1)).find("cannot read"),
              std::string::npos);
}

TEST_F(GoldenImage, RewritingReplacesOnlyAGoldenThatDiffers) {
    const std::string path = golden(blank(8, 6));
    const auto written = std::filesystem::last_write_time(path);
    setenv("VQ_WRITE_GOLDEN", "1", 1);
    EXPECT_EQ(checkGoldenImage(path, blank(8, 6)), "");
    EXPECT_EQ(std::filesystem::last_write_time(path), written);  // the same pixels: untouched

    RgbImage changed = blank(8, 6);
    paint(changed, 7, 0);
    EXPECT_EQ(checkGoldenImage(path, changed), "");
    const std::string fresh = (folder_ / "fresh.png").string();
    EXPECT_EQ(checkGoldenImage(fresh, changed), "");
    // Back to comparing, so the empty answers below show that both files now hold the changed
    // pixels.
    unsetenv("VQ_WRITE_GOLDEN");
    EXPECT_EQ(checkGoldenImage(path, changed), "");
    EXPECT_EQ(checkGoldenImage(fresh, changed), "");
    // Nothing else is left behind: no temporary file, no actual screen.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        files.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"fresh.png", "screen.png"}));
}

}  // namespace
}  // namespace vq
