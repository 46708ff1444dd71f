/*
 * Runs the draw and picture commands in-process through runCommandLine, then checks the exit
 * status, the captured output and the PNG written to a scratch folder. Tests of pixels decode that
 * PNG with readBack and look into it with rgbAt. The statuses expected are 0 for success, 2 for
 * refused arguments, and 1 when a draw string fails or the output cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.hpp"
#include "app/cli/picture_catalog.hpp"
#include "display/display_state.hpp"
#include "display/screen_image.hpp"
#include "formats/png_file.hpp"
#include "frontend/front_pictures.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

using testing::ScratchFolder;

// A failed read is recorded but does not end the test, because ASSERT macros need a function
// returning void. Callers therefore assert a dimension of the result before they index its pixels.
RgbImage readBack(const std::string& path) {
    RgbImage image;
    std::string error;
    EXPECT_TRUE(readPng(path, image, error)) << error;
    return image;
}

// Rows are packed with three bytes a pixel; the cast makes the offset a size_t sum. Nothing is
// bounds-checked, and the pointer lasts only as long as the image's buffer.
const uint8_t* rgbAt(const RgbImage& image, int x, int y) {
    return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

TEST(DrawTool, DrawsTheStringsInOrderZoomed) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("draw.png");
    ASSERT_EQ(runCommandLine({"draw", "--mode", "12", "--from", "10,20", "-o", path, "--zoom", "2",
                              "c 14 r 5", "d 3"}),
              0);
    const RgbImage image = readBack(path);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 960);
    // From 10,20, "r 5" moves to 15,20 and "d 3" to 15,23. Zoom 2 turns that pixel into columns
    // 30-31 and rows 46-47; the + 1 picks the far corner, 31,47, so the whole block must be
    // filled.
    const uint8_t* yellow = rgbAt(image, 2 * 15 + 1, 2 * 23 + 1);  // the end of "d 3"
    EXPECT_EQ(yellow[0], 255);
    EXPECT_EQ(yellow[1], 255);
    EXPECT_EQ(yellow[2], 85);
    // Column 9 is just left of the start, so it must still be background.
    EXPECT_EQ(rgbAt(image, 2 * 9, 2 * 20)[0], 0);
}

TEST(DrawTool, DefaultsToModeThirteenAtTheCentre) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("centre.png");
    // "d 0" has no length and marks just the current point, which shows where drawing starts when
    // no --from is given.
    ASSERT_EQ(runCommandLine({"draw", "-o", path, "c 40 d 0"}), 0);
    const RgbImage image = readBack(path);
    ASSERT_EQ(image.width, 320);
    EXPECT_EQ(rgbAt(image, 160, 100)[0], 255);
}

TEST(DrawTool, AMalformedStringStopsWithTheGamesMessage) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("bad.png");
    ::testing::internal::CaptureStderr();
    // The first string is good and the second lacks its colour number, so the failure comes after
    // drawing has begun, and still no file may appear.
    EXPECT_EQ(runCommandLine({"draw", "-o", path, "u 3", "c"}), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Illegal function call\n", 0), 0u) << err;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DrawTool, BadOptionsAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"draw"},
        {"draw", "--mode", "0", "u"},
        {"draw", "--mode"},
        {"draw", "--zoom", "0", "u"},
        {"draw", "--zoom", "x", "u"},
        {"draw", "--from", "10", "u"},
        {"draw", "--from", "1,99999", "u"},
        {"draw", "--what", "u"},
        {"draw", "-o"},
        {"picture"},
        {"picture", "no-such-picture"},
        {"picture", "--list", "extra"},
        {"picture", "--zoom", "99", "x"},
    };
    // GoogleTest allows one stderr capture at a time, so each pass closes its own before the next,
    // and every row must print something.
    for (const auto& args : bad) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runCommandLine(args), 2) << args.size();
        EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    }
    // A picture that cannot be written is a failed write, not a bad option.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runCommandLine({"draw", "-o", "/nonexistent-folder/x.png", "u"}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

TEST(PictureTool, ListsTheCatalogue) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCommandLine({"picture", "--list"}), 0);
    EXPECT_FALSE(::testing::internal::GetCapturedStdout().empty());
}

TEST(PictureTool, NamesAreLowerCaseWithHyphensAndTheOldNamesStillWork) {
    std::set<std::string_view> seen;
    for (const NamedPicture& picture : pictureCatalog()) {
        // The second member is false when the name was already in the set, so a duplicate fails
        // here.
        EXPECT_TRUE(seen.insert(picture.name).second) << picture.name;
        for (const char c : picture.name)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
                << picture.name;
    }
    struct Alias {
        const char* before;
        const char* now;
    };
    for (const Alias& a : {Alias{"wizardPortrait", "wizard-portrait"}, Alias{"orcHead", "orc-head"},
                           Alias{"oldForestScenery", "old-forest-scenery"},
                           Alias{"darkRiderHead", "dark-rider-head"}}) {
        const NamedPicture* found = findPicture(a.before);
        // Without this check, two failed lookups would compare equal as null pointers below.
        ASSERT_NE(found, nullptr) << a.before;
        EXPECT_EQ(found, findPicture(a.now)) << a.before;
    }
    // Only the exact old spelling is an alias; capitals are not folded.
    EXPECT_EQ(findPicture("Wizard-portrait"), nullptr);
    const ScratchFolder scratch;
    const std::string path = scratch.file("alias.png");
    EXPECT_EQ(runCommandLine({"picture", "towerPair", "-o", path}), 0);
}

TEST(PictureTool, DrawsANamedPictureOnItsOwnModeZoomed) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("menu-dagger.png");
    ASSERT_EQ(runCommandLine({"picture", "menu-dagger", "-o", path, "--zoom", "2"}), 0);
    const RgbImage image = readBack(path);
    DisplayState display;
    setScreenMode(display, 13);
    drawDagger(display);
    RgbImage expected;
    renderScreen(display, expected);
    ASSERT_EQ(image.width, 2 * expected.width);
    ASSERT_EQ(image.height, 2 * expected.height);
    // Mismatched channels are counted, so a wrong picture gives one failure and not one for each
    // byte. Halving the coordinates maps each 2 x 2 block to its source pixel: columns 6 and 7
    // both to 3.
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                wrong += rgbAt(image, x, y)[c] != rgbAt(expected, x / 2, y / 2)[c];
    EXPECT_EQ(wrong, 0);
}

TEST(PictureTool, RefusesUnknownNamesAndSecondNames) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runCommandLine({"picture", "no-such-picture"}), 2);
    // The first name is a valid one, so the extra argument alone causes this refusal.
    EXPECT_EQ(runCommandLine({"picture", "menu-dagger", "tree"}), 2);
    EXPECT_EQ(runCommandLine({"picture"}), 2);
    EXPECT_EQ(runCommandLine({"picture", "--list", "tree"}), 2);
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
}

}  // namespace
}  // namespace vq
