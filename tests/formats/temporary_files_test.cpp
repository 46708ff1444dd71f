// The cleaner takes away what a killed run left, and nothing else: not a file
// that only looks like a temporary, nor one a run still writes or still waits
// to put in place.
#include "formats/temporary_files.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/file_system.hpp"
#include "formats/output_file.hpp"
#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

const auto kLongAgo = std::chrono::minutes(5);

void age(const fs::path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - kLongAgo);
}

// A temporary as the writer makes it, marked, then closed as a killed run leaves it.
void leftover(const fs::path& file) {
    std::error_code error;
    std::FILE* made = createExclusive(file.string(), error);
    ASSERT_NE(made, nullptr) << error.message();
    std::fputs("half a file", made);
    std::fclose(made);
    age(file);
}

TEST(TemporaryFiles, OnlyTheWritersExactNamesAreTemporaries) {
    for (const char* name :
         {".vardenquest-0123456789abcdef.part", ".vardenquest-00000000deadbeef.part"})
        EXPECT_TRUE(isTemporaryName(name)) << name;
    for (const char* name :
         {".vardenquest-0123456789ABCDEF.part", ".vardenquest-0123456789abcde.part",
          ".vardenquest-0123456789abcdef.part~", "vardenquest-0123456789abcdef.part",
          ".vardenquest-notatemporaryname.part", ".notes.part-1234abcd", ".shot.png.part-89abcdef"})
        EXPECT_FALSE(isTemporaryName(name)) << name;
}

TEST(TemporaryFiles, TheCleanerTakesOnlyAKilledRunsLeftovers) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    // Left by killed runs: a temporary, and the lock file of a claim.
    leftover(folder / ".vardenquest-0123456789abcdef.part");
    leftover(folder / ".vardenquest-5555555500000000.part");
    // The player's own: a name like the writer's (once matched by an older
    // pattern), and the writer's very name on a file the writer did not make.
    for (const char* name : {".notes.part-1234abcd", ".vardenquest-fedcba9876543210.part"}) {
        std::ofstream(folder / name) << "mine";
        age(folder / name);
    }
    // A temporary closed a moment ago, its rename still to come.
    std::error_code error;
    std::fclose(createExclusive((folder / ".vardenquest-1111111122222222.part").string(), error));
    // Another run's, still being written though untouched for long.
    std::FILE* writing =
        createExclusive((folder / ".vardenquest-3333333344444444.part").string(), error);
    ASSERT_NE(writing, nullptr);
    age(folder / ".vardenquest-3333333344444444.part");
    // Another run's, finished and closed long ago, waiting for its run's end
    // under a claim that run still holds.
    std::FILE* claim =
        createExclusive((folder / ".vardenquest-6666666600000000.part").string(), error);
    ASSERT_NE(claim, nullptr);
    leftover(folder / ".vardenquest-6666666600000001.part");
    age(folder / ".vardenquest-6666666600000000.part");

    EXPECT_EQ(removeStaleTemporaries(folder.string()), 2);
    EXPECT_FALSE(fs::exists(folder / ".vardenquest-0123456789abcdef.part"));
    EXPECT_FALSE(fs::exists(folder / ".vardenquest-5555555500000000.part"));
    for (const char* kept :
         {".notes.part-1234abcd", ".vardenquest-fedcba9876543210.part",
          ".vardenquest-1111111122222222.part", ".vardenquest-3333333344444444.part",
          ".vardenquest-6666666600000000.part", ".vardenquest-6666666600000001.part"})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    EXPECT_EQ(testing::fileContents(folder / ".notes.part-1234abcd"), "mine");

    // Once the run that held them is gone, its files are leftovers too.
    std::fclose(writing);
    std::fclose(claim);
    age(folder / ".vardenquest-3333333344444444.part");
    age(folder / ".vardenquest-6666666600000000.part");
    EXPECT_EQ(removeStaleTemporaries(folder.string()), 3);
}

// A file written and closed, waiting for its run's end, outlives a cleaner's
// pass however long it waits, and is put in place whole.
TEST(TemporaryFiles, AFinishedFileWaitsUnderItsClaim) {
    const testing::ScratchFolder scratch;
    const fs::path target = scratch.path() / "shot.png";
    OutputFile file(target.string());
    ASSERT_TRUE(file.write("picture"));
    ASSERT_TRUE(file.finish());
    FinishedFile waiting = file.takeFinished();
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path()))
        age(entry.path());
    EXPECT_EQ(removeStaleTemporaries(scratch.path().string()), 0);
    std::string error;
    ASSERT_TRUE(waiting.putInPlace(error)) << error;
    EXPECT_EQ(testing::fileContents(target), "picture");
    // The claim goes with its last file: the folder holds the shot alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1);
}

}  // namespace
}  // namespace vq
