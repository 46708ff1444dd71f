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

}  // namespace
}  // namespace vq
