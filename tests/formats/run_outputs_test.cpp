// A run's files wait for its end: put in place together when it ends well,
// given up when it fails, the files they would replace left as they were.
#include "formats/run_outputs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"
#include "support/standard_output_to.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

using testing::fileContents;

FinishedFile finished(const fs::path& path, const std::string& text) {
    OutputFile file(path.string());
    file.write(text);
    EXPECT_TRUE(file.finish()) << file.error();
    return file.takeFinished();
}

std::vector<FinishedFile> pair(const fs::path& base, const std::string& text) {
    std::vector<FinishedFile> files;
    files.push_back(finished(base.string() + ".png", text));
    files.push_back(finished(base.string() + ".txt", text));
    return files;
}

int entriesIn(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(RunOutputs, FilesGoInPlaceOnlyAtTheEndOfARunThatWentWell) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    std::ofstream(folder / "menu.png") << "last run's";
    {
        RunOutputs outputs;
        outputs.hold(pair(folder / "menu", "first"));
        outputs.hold(pair(folder / "menu", "second"));  // the same shot again: it stays
        outputs.holdAlone(finished(folder / "run.log", "log"));
        EXPECT_EQ(fileContents(folder / "menu.png"), "last run's");
        EXPECT_FALSE(fs::exists(folder / "run.log"));
        std::string error;
        EXPECT_TRUE(outputs.putInPlace(error)) << error;
    }
    EXPECT_EQ(fileContents(folder / "menu.png"), "second");
    EXPECT_EQ(fileContents(folder / "menu.txt"), "second");
    EXPECT_EQ(fileContents(folder / "run.log"), "log");
    EXPECT_EQ(entriesIn(folder), 3);  // no temporary, no claim
}

TEST(RunOutputs, AFailedRunLeavesNothingAndReplacesNothing) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    std::ofstream(folder / "menu.png") << "last run's";
    {
        RunOutputs outputs;
        outputs.hold(pair(folder / "menu", "this run's"));
        outputs.holdAlone(finished(folder / "run.wav", "samples"));
        EXPECT_EQ(outputs.discard(), 3u);
        std::string error;
        EXPECT_TRUE(outputs.putInPlace(error));  // nothing is left to put
    }
    EXPECT_EQ(fileContents(folder / "menu.png"), "last run's");
    EXPECT_EQ(entriesIn(folder), 1);

    // Given up when it is destroyed, as a run that ends by an exception.
    {
        RunOutputs outputs;
        outputs.holdAlone(finished(folder / "run.wav", "samples"));
    }
    EXPECT_EQ(entriesIn(folder), 1);
}

// A stream is put in place first, as the likeliest to fail: when it fails,
// the files of the folder are not put in place either.
TEST(RunOutputs, AStreamThatFailsTakesTheRestWithIt) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    RunOutputs outputs;
    outputs.holdAlone(finished(folder / "run.log", "log"));
    std::string error;
    {
        const testing::StandardOutputTo full("/dev/full");
        outputs.holdAlone(finished("/dev/stdout", "wav"));
        EXPECT_FALSE(outputs.putInPlace(error));
    }
    EXPECT_EQ(error, "cannot write /dev/stdout: No space left on device");
    EXPECT_EQ(entriesIn(folder), 0);
}

// Many runs shooting the same name into one folder: whichever ends last, each
// picture stands beside its own text.
TEST(RunOutputs, PairsOfManyWritersNeverMix) {
    const testing::ScratchFolder scratch;
    const fs::path base = scratch.path() / "s";
    constexpr int kWriters = 8, kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                std::vector<FinishedFile> files = pair(base, std::to_string(w));
                std::string error;
                EXPECT_TRUE(placeTogether(files, error)) << error;
            });
        for (std::thread& writer : writers) writer.join();
        ASSERT_EQ(fileContents(base.string() + ".png"), fileContents(base.string() + ".txt"))
            << "round " << round;
    }
}

}  // namespace
}  // namespace vq
