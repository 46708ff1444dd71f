#include "app/cli/picture_icon.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "app/cli/picture_catalog.hpp"
#include "display/display_state.hpp"
#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

using Pixel = std::array<int, 4>;

Pixel iconPixel(const RgbaImage& icon, int x, int y) {
    const uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void fill(DisplayState& d, int left, int top, int width, int height, uint8_t color) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) d.pixel(x, y) = color;
}

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kBrightRed{255, 85, 85, 255};  // colour 12 of mode 12
constexpr Pixel kBlue{0, 0, 170, 255};         // colour 1

// A 2 x 3 drawing on a 640 x 480 screen: wherever it lies, it becomes whole
// blocks in the middle of a square, the rest transparent.
TEST(PictureIcon, SquarePixelsThatFitBecomeWholeBlocks) {
    DisplayState d;
    setScreenMode(d, 12);
    fill(d, 300, 200, 2, 3, 12);
    d.pixel(301, 202) = 1;
    RgbaImage icon;
    ASSERT_TRUE(renderIcon(d, 7, icon));  // a 3 x 3 square, zoom 2, a pixel spare
    ASSERT_EQ(icon.width, 7);
    const Pixel expected[7] = {kClear,     kBrightRed, kBrightRed, kBrightRed,
                               kBrightRed, kClear,     kClear};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(iconPixel(icon, x, 1), expected[x]) << x;
    EXPECT_EQ(iconPixel(icon, 4, 5), kBlue);
    EXPECT_EQ(iconPixel(icon, 3, 6), kClear);
}

// Shrinking averages colour and coverage: a 4 x 4 square, its left half red,
// as 2 x 2 is one red opaque column and one transparent; as 1 x 1, half-covered red.
TEST(PictureIcon, ShrinkingAveragesWhatEachPixelCovers) {
    DisplayState d;
    setScreenMode(d, 12);
    fill(d, 10, 10, 2, 4, 12);
    d.pixel(13, 10) = 15;  // the drawing's right edge, a white corner
    RgbaImage icon;
    ASSERT_TRUE(renderIcon(d, 2, icon));
    EXPECT_EQ(iconPixel(icon, 0, 0), kBrightRed);
    EXPECT_EQ(iconPixel(icon, 0, 1), kBrightRed);
    EXPECT_EQ(iconPixel(icon, 1, 1), kClear);
    EXPECT_EQ(iconPixel(icon, 1, 0), (Pixel{255, 255, 255, 64}));
}

// 320 x 200 pixels are tall on a 4:3 screen: a 10 x 10 block is seen 10 wide
// and 12 tall, so its icon is opaque in the middle 10 of 12 columns.
TEST(PictureIcon, TallPixelsKeepTheShapeTheyAreSeenIn) {
    DisplayState d;
    setScreenMode(d, 13);
    fill(d, 0, 0, 10, 10, 4);
    RgbaImage icon;
    ASSERT_TRUE(renderIcon(d, 12, icon));
    for (int y : {0, 11}) {
        EXPECT_EQ(iconPixel(icon, 0, y)[3], 0) << y;
        EXPECT_EQ(iconPixel(icon, 1, y)[3], 255) << y;
        EXPECT_EQ(iconPixel(icon, 10, y)[3], 255) << y;
        EXPECT_EQ(iconPixel(icon, 11, y)[3], 0) << y;
    }
    EXPECT_NE(iconSvg(d).find("height=\"1.2\""), std::string::npos);
}

TEST(PictureIcon, AScreenWithNothingDrawnHasNoIcon) {
    DisplayState d;
    setScreenMode(d, 12);
    RgbaImage icon;
    EXPECT_FALSE(renderIcon(d, 16, icon));
    EXPECT_EQ(iconSvg(d), "");
}

// A run of one colour along a row is one rectangle; the background none.
TEST(PictureIcon, TheScalableIconIsOneRectangleARun) {
    DisplayState d;
    setScreenMode(d, 12);
    fill(d, 100, 50, 3, 1, 12);
    d.pixel(103, 50) = 1;
    d.pixel(101, 51) = 1;
    const std::string svg = iconSvg(d);
    EXPECT_NE(svg.find("viewBox=\"0 0 4 4\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"1\" width=\"3\" height=\"1\" fill=\"#ff5555\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"3\" y=\"1\" width=\"1\" height=\"1\" fill=\"#0000aa\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"1\" y=\"2\" width=\"1\""), std::string::npos) << svg;
    size_t rects = 0;
    for (size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1))
        ++rects;
    EXPECT_EQ(rects, 3u);
}

// The Windows icon file holds the portrait at each size Windows shows, in
// order, every bitmap's pixels those of the PNG icon of its size (read from the
// bottom row up, blue before red).
TEST(PictureIcon, TheWindowsIconFileHoldsEverySizeItShows) {
    const testing::ScratchFolder scratch;
    const std::string path = scratch.file("wizard.ico");
    ASSERT_EQ(runCommandLine({"picture", "wizard-portrait", "--icon", "ico", "-o", path}), 0);
    const std::string file = testing::fileContents(path);
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(file.at(at)); };
    const auto word = [&](size_t at) {
        return uint32_t(byte(at)) | byte(at + 1) << 8 | byte(at + 2) << 16 |
               uint32_t(byte(at + 3)) << 24;
    };
    const size_t count = std::size(kWindowsIconSizes);
    ASSERT_EQ(byte(4), count);
    DisplayState d;
    const NamedPicture* picture = findPicture("wizard-portrait");
    ASSERT_NE(picture, nullptr);
    setScreenMode(d, picture->mode);
    picture->draw(d);
    for (size_t i = 0; i < count; ++i) {
        const int side = kWindowsIconSizes[i];
        EXPECT_EQ(byte(6 + 16 * i), side % 256) << side;
        if (side == 256) continue;
        RgbaImage icon;
        ASSERT_TRUE(renderIcon(d, side, icon));
        const size_t pixels = word(6 + 16 * i + 12) + 40;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Pixel want = iconPixel(icon, x, y);
                const size_t at = pixels + (static_cast<size_t>(side - 1 - y) * side + x) * 4;
                ASSERT_EQ((Pixel{byte(at + 2), byte(at + 1), byte(at), byte(at + 3)}), want)
                    << side << ": " << x << "," << y;
            }
    }
}

struct RefusedIcon {
    std::vector<std::string> args;
    int status;
    std::string said;
};

// Refused with a line saying why, and no file left behind.
TEST(PictureIcon, TheToolRefusesWhatItCannotMake) {
    const RefusedIcon cases[] = {
        {{"--icon", "0"}, 2, "--icon needs a size from 1 to 1024, svg or ico"},
        {{"--icon", "1025"}, 2, "--icon needs a size"},
        {{"--icon", "png"}, 2, "--icon needs a size"},
        {{"--icon"}, 2, "--icon needs a size"},
        {{"--icon", "16", "--zoom", "2"}, 2, "give no --zoom"},
        {{"--icon", "16", "-o", "/nonexistent-folder/icon.png"}, 1, "cannot write"},
        {{"--icon", "svg", "-o", "/nonexistent-folder/icon.svg"}, 1, "cannot write"},
        {{"--icon", "ico", "-o", "/nonexistent-folder/icon.ico"}, 1, "cannot write"},
    };
    for (const RefusedIcon& c : cases) {
        std::vector<std::string> args = {"picture", "wizard-portrait"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runCommandLine(args), c.status) << c.args[0];
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace vq
