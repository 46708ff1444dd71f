#include "sound/tone_log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli/tune_command.hpp"
#include "sound/music_fixture.hpp"

namespace vq {
namespace {

TEST(ToneLog, EntriesAndReturnsInTheOrderTheyHappened) {
    testing::MusicMachine mm;
    mm.play("MNCC");  // returns as the first tone ends: gaps do not count
    mm.play("MBMLP8");
    EXPECT_EQ(toneLogText(mm.recording),
              "0 tone 1047 262\n"
              "262 gap 0 37\n"
              "299 tone 1047 262\n"
              "561 gap 0 37\n"
              "262 return\n"
              "598 rest 0 150\n"
              "262 return\n");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TuneCommand, WritesTheLogOfAllStringsFromTheStartValues) {
    const std::string path = (std::filesystem::current_path() / "vq_tune_command.log").string();
    ASSERT_EQ(runTuneCommand({"--tone-log", path, "ML", "C"}), 0);
    EXPECT_EQ(readFile(path), "0 return\n0 tone 1047 300\n0 return\n");
    std::filesystem::remove(path);
}

TEST(TuneCommand, RefusesBadOptionsAndMalformedStrings) {
    EXPECT_EQ(runTuneCommand({}), 2);
    EXPECT_EQ(runTuneCommand({"--volume", "101", "C"}), 2);
    EXPECT_EQ(runTuneCommand({"--speaker", "loud", "C"}), 2);
    EXPECT_EQ(runTuneCommand({"--wav"}), 2);
    EXPECT_EQ(runTuneCommand({"--bogus", "C"}), 2);
    EXPECT_EQ(runTuneCommand({"C", "O7"}), 1);
    EXPECT_EQ(runTuneCommand({"--tone-log", "/nonexistent/folder/log", "C"}), 1);
}

}  // namespace
}  // namespace vq
