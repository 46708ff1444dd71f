// A shot is a pair, PNG and text, and a reader never finds one new beside the
// other old.
#include "platform/headless/shot_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

using testing::fileContents;

TEST(ShotFiles, APairIsReplacedWholeOrLeftAsItWas) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    std::ofstream(folder / "menu.png") << "old picture";
    std::ofstream(folder / "menu.txt") << "old text";
    const DisplayState display;
    std::string error;
    ASSERT_TRUE(writeShot(display, folder.string(), "menu", error)) << error;
    EXPECT_NE(fileContents(folder / "menu.png"), "old picture");
    EXPECT_NE(fileContents(folder / "menu.txt"), "old text");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);

    // The text cannot be written: the picture is not replaced either.
    std::ofstream(folder / "card.png") << "old picture";
    fs::create_symlink("/dev/full", folder / "card.txt");
    EXPECT_FALSE(writeShot(display, folder.string(), "card", error));
    EXPECT_NE(error.find("cannot write " + (folder / "card.txt").string()), std::string::npos)
        << error;
    EXPECT_EQ(fileContents(folder / "card.png"), "old picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 4);
}

// Shots written beside the game: of many taken under one name the last stays,
// and the first failure is told in the shot's own words and ends the shots.
TEST(ShotFiles, AWriterKeepsTheLastShotOfANameAndTellsItsFirstFailure) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    DisplayState display;
    {
        ShotWriter shots;
        for (int round = 0; round < 2; ++round) {
            for (char c = 'a'; c <= 'z'; ++c) {
                display.cells[0].character = static_cast<uint8_t>(c);
                shots.take(display, folder.string(), c % 2 == 0 ? "even" : "odd",
                           std::string("shot ") + c + ": ");
            }
        }
        EXPECT_EQ(shots.finish(), "");
    }
    EXPECT_EQ(fileContents(folder / "odd.txt").substr(0, 1), "y");
    EXPECT_EQ(fileContents(folder / "even.txt").substr(0, 1), "z");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 4);  // no temporary left

    fs::create_symlink("/dev/full", folder / "full.txt");
    ShotWriter shots;
    shots.take(display, folder.string(), "full", "script line 3: shot: ");
    const std::string told = shots.finish();
    EXPECT_EQ(told, "script line 3: shot: cannot write " + (folder / "full.txt").string() +
                        ": a pipe or a device, not a file");
    EXPECT_TRUE(shots.failed());
    shots.take(display, folder.string(), "after", "script line 4: shot: ");
    EXPECT_EQ(shots.finish(), told);
    EXPECT_FALSE(fs::exists(folder / "after.txt"));
    EXPECT_FALSE(fs::exists(folder / "full.png"));
}

}  // namespace
}  // namespace vq
