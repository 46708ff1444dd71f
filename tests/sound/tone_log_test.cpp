#include "sound/tone_log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "app/cli/sound_files.hpp"
#include "app/cli/tune_command.hpp"
#include "base/fatal_error.hpp"
#include "formats/wav_file.hpp"
#include "frontend/front_tunes.hpp"
#include "play/victory_tune.hpp"
#include "sound/music_fixture.hpp"
#include "sound/tone_queue.hpp"
#include "support/scratch_folder.hpp"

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
    const testing::ScratchFolder scratch;
    const std::string path = scratch.file("tune.log");
    ASSERT_EQ(runTuneCommand({"--tone-log", path, "ML", "C"}), 0);
    EXPECT_EQ(readFile(path), "0 return\n0 tone 1047 300\n0 return\n");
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

// A control byte in a string is shown escaped: the message stays one line and
// cannot steer the terminal; a string of any length is quoted cut, as a script's
// words are.
TEST(TuneCommand, MessagesShowControlBytesEscaped) {
    for (const auto& [string, shown] :
         {std::pair<std::string, std::string>{"C\x01\x1b[31mD", "2 of \"C\\x01\\x1b[31mD\""},
          {std::string("C\0D", 3), "2 of \"C\\x00D\""},
          {"C\nD", "2 of \"C\\x0aD\""},
          {std::string(100000, 'c') + "x", "100001 of \"" + std::string(64, 'c') + "...\""}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runTuneCommand({string}), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Illegal function call in playMusic: character " + shown),
                  std::string::npos)
            << said.substr(0, 200);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said.substr(0, 200);
        EXPECT_LT(said.size(), 200u);
    }
}

// The game's four tunes one after another, as the tune command logs them: each
// starts as the one before ends, so the returns fall at the sums of their figures.
TEST(TuneCommand, LogsTheGamesTunesWithTheirLengthsAndReturns) {
    const testing::ScratchFolder scratch;
    const std::string path = scratch.file("tunes.log");
    ASSERT_EQ(runTuneCommand({"--tone-log", path, std::string(storyTune), std::string(titleTune),
                              kVictoryTune, std::string(silentTitlePause)}),
              0);
    std::istringstream lines(readFile(path));
    std::vector<int64_t> returns;
    int tones = 0, rests = 0;
    int64_t end = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        int64_t tick = 0, hz = 0, ticks = 0;
        std::string kind;
        words >> tick >> kind >> hz >> ticks;
        if (kind == "return") {
            returns.push_back(tick);
            continue;
        }
        EXPECT_EQ(tick, end) << "back to back: " << line;
        tones += kind == "tone" ? 1 : 0;
        rests += kind == "rest" ? 1 : 0;
        end = tick + ticks;
    }
    EXPECT_EQ(tones, 10 + 32 + 10);
    EXPECT_EQ(rests, 3 + 2);
    EXPECT_EQ(end, 3354 + 4551 + 1911 + 2400);
    const int64_t story = 0, title = 3354, victory = title + 4551, pause = victory + 1911;
    EXPECT_EQ(returns,
              (std::vector<int64_t>{story + 2955, title + 4327, victory + 1754, pause + 1200}));
}

// Some thirteen hours of whole rests at the slowest tempo: more than a WAV file's
// 32-bit sizes hold, refused with a message before any sound is made.
TEST(TuneCommand, RefusesMusicTooLongForAWavFile) {
    std::string longRests = "MBT32L1";
    for (int i = 0; i < 6200; ++i) longRests += "P1";
    const testing::ScratchFolder scratch;
    const std::string path = scratch.file("too-long.wav");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runTuneCommand({"--wav", path, longRests}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("a WAV file holds 12 at most"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A headless run through the story to the menu: its log holds the story tune and
// the title tune at the ticks of the run, each returning at its own figure.
TEST(ToneLog, AHeadlessRunLogsItsWholeMusic) {
    const testing::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    const std::string script = (std::filesystem::path(__FILE__).parent_path() /
                                "../scripts/frontend/sound_story_title.vqs")
                                   .string();
    const std::string log = (folder / "run.log").string(), wav = (folder / "run.wav").string();
    ASSERT_EQ(runCommandLine({"--headless", "--script", script, "--out", folder.string(),
                              "--tone-log", log, "--wav", wav}),
              0);
    std::istringstream lines(readFile(log));
    std::vector<int64_t> toneStarts, returns;
    int64_t end = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        int64_t tick = 0, hz = 0, ticks = 0;
        std::string kind;
        words >> tick >> kind;
        if (kind == "return") {
            returns.push_back(tick);
            continue;
        }
        words >> hz >> ticks;
        EXPECT_GE(tick, end) << "in time order: " << line;
        if (kind == "tone") toneStarts.push_back(tick);
        end = tick + ticks;
    }
    ASSERT_EQ(toneStarts.size(), 10u + 32u);
    ASSERT_EQ(returns.size(), 2u);
    EXPECT_GT(toneStarts[0], 0) << "counted from the start of the run, credits included";
    EXPECT_EQ(returns[0], toneStarts[0] + 2955);
    EXPECT_EQ(returns[1], toneStarts[10] + 4327);
    EXPECT_EQ(end, toneStarts[10] + 4551);
    // The WAV covers the run to the end of the title tune, and a little more.
    EXPECT_GE(std::filesystem::file_size(wav),
              44 + 2 * static_cast<std::uintmax_t>(end * kToneTickSeconds * 48000));
}

}  // namespace
}  // namespace vq

namespace vq {
namespace {

// Music that ends far in the future (a clock run on for ever) is more than a WAV
// file holds, said in hours, never a wrapped count or an empty file.
TEST(ToneLog, MusicPastAnyFileIsRefusedInHours) {
    const std::pair<double, const char*> cases[] = {
        {1e5, "the music runs 27 hours, a WAV file holds 12 at most"},
        {1e13, "the music runs 2777777777 hours, a WAV file holds 12 at most"},
        {3.8e14, "the music runs 105555555555 hours, a WAV file holds 12 at most"},
        {1e15, "the music runs 277777777777 hours, a WAV file holds 12 at most"},
        {1e300, "hours, a WAV file holds 12 at most"},
    };
    testing::ScratchFolder folder;
    SoundOptions options;
    options.wavPath = (folder.path() / "long.wav").string();
    // The tone log asked for beside it is not written either: one without the other
    // is not what the run was asked for.
    options.toneLogPath = (folder.path() / "long.log").string();
    for (const auto& [endSeconds, said] : cases) {
        EXPECT_GT(renderedSampleCount(ToneRecording{}, kWavSampleRate, endSeconds),
                  kWavMostSamples);
        std::string error;
        EXPECT_FALSE(writeSoundFiles(options, ToneRecording{}, endSeconds, error));
        EXPECT_NE(error.find(said), std::string::npos) << error << " for " << endSeconds;
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << endSeconds;
    }
}

// A clock past what the tone ticks count stops the run with the original's
// Overflow, never a wrapped start.
TEST(ToneLog, AToneQueuedPastTheTicksIsAnOverflow) {
    ToneQueue queue;
    const ToneEntry tone{ToneKind::Tone, 440, 10};
    EXPECT_EQ(queue.append(tone, 1e12), 1000000000000);
    for (const double nowTicks : {1e19, 1e300, std::numeric_limits<double>::infinity()}) {
        try {
            queue.append(tone, nowTicks);
            ADD_FAILURE() << nowTicks << " was queued";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), kOverflow);
        }
    }
}

}  // namespace
}  // namespace vq
