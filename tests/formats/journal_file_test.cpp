#include "formats/journal_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "formats/input_file.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string contentsOf(const fs::path& path) {
    std::string text, error;
    EXPECT_TRUE(readWholeFile(path.string(), text, error)) << error;
    return text;
}

// Lines appended faster than the file syncs are written a few at a time, each
// batch soon after it came (so a program killed loses none of it), and synced
// at most once an interval; nothing is lost, and a sync asked for is there at once.
TEST(JournalFile, SyncsAtMostOnceAnIntervalAndKeepsEveryLine) {
    const testing::ScratchFolder scratch;
    const fs::path path = scratch.path() / "next.vqd";
    const milliseconds syncInterval(200), writeInterval(20);
    JournalFile file(syncInterval, writeInterval);
    std::string error;
    ASSERT_TRUE(file.open(path.string(), error)) << error;
    std::string expected;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 300; ++i) {
        const std::string line = "clock " + std::to_string(i) + " 0x1p+0\n";
        file.append(line);
        expected += line;
        std::this_thread::sleep_for(milliseconds(1));
    }
    // In the file, unsynced or not, without being asked (a busy machine may
    // take its time, up to a bound).
    for (int tries = 0; tries < 500 && contentsOf(path) != expected; ++tries)
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_EQ(contentsOf(path), expected);
    file.syncNow();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LE(file.syncs(), 2 + static_cast<uint64_t>(elapsed / syncInterval));
    EXPECT_GE(file.writes(), 2u);
    ASSERT_TRUE(file.close(error)) << error;
    EXPECT_EQ(contentsOf(path), expected);
}

// A file moved into another's place goes on growing there.
TEST(JournalFile, MovedIntoPlaceItGrowsThere) {
    const testing::ScratchFolder scratch;
    const fs::path next = scratch.path() / "next.vqd", kept = scratch.path() / "kept.vqd";
    std::FILE* old = std::fopen(kept.string().c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("the run before\n", old);
    std::fclose(old);
    JournalFile file;
    std::string error;
    ASSERT_TRUE(file.open(next.string(), error)) << error;
    file.append("one\n");
    file.syncNow();
    EXPECT_EQ(contentsOf(kept), "the run before\n");
    file.moveTo(kept.string());
    file.append("two\n");
    ASSERT_TRUE(file.close(error)) << error;
    EXPECT_FALSE(fs::exists(next));
    EXPECT_EQ(contentsOf(kept), "one\ntwo\n");
}

TEST(JournalFile, AFailedWriteIsTold) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    JournalFile file;
    std::string error;
    ASSERT_TRUE(file.open("/dev/full", error)) << error;
    file.append(std::string(100000, 'x'));
    file.syncNow();
    EXPECT_TRUE(file.failed());
    EXPECT_FALSE(file.close(error));
    EXPECT_EQ(error.rfind("cannot write /dev/full: ", 0), 0u) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

}  // namespace
}  // namespace vq
