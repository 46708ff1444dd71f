// The title tune rendered to a WAV file by the tune command, read back and measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/cli/tune_command.hpp"
#include "frontend/front_tunes.hpp"
#include "sound/music_fixture.hpp"

namespace vq {
namespace {

// Runs the tune command with a WAV output and checks the samples against the tune's timeline.
// renderTitle makes the file, reads it into memory through readWav and deletes it, while
// titleTimeline plays the same tune on a music machine to give the expected ticks and frequencies.
// The tests turn those ticks into sample positions and look there for edges, pitch and silence.
constexpr double kRate = 48000.0;
// Kept as a double: each position is a whole tick count times this, so rounding does not build up
// along the tune.
constexpr double kSamplesPerTick = kRate * kToneTickSeconds;

// Left at zeros and no samples when the file is missing, too short or not RIFF.
struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

// Little-endian: bytes 80 BB 00 00 in hex give 48000. The top byte is made unsigned before its
// shift, as 128 or more would reach the sign bit of an int.
uint32_t read32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

Wav readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    Wav wav;
    // The offsets below are those of the plain 44-byte header, with the samples right behind it.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return wav;
    wav.channels = b[22] | (b[23] << 8);
    wav.rate = static_cast<int>(read32(b, 24));
    wav.bits = b[34] | (b[35] << 8);
    const uint32_t bytes = read32(b, 40);
    // Stops at the stated data size or the end of the file, whichever comes first, and drops an
    // odd last byte.
    for (std::size_t i = 44; i + 1 < b.size() && i < 44 + bytes; i += 2)
        wav.samples.push_back(static_cast<int16_t>(b[i] | (b[i + 1] << 8)));
    return wav;
}

// A file of its own for each test, in the build's own folder: tests run side by side.
std::string temporaryWav() {
    // Null outside a running test, so call this from a test body only.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::current_path() / (std::string("vq_") + test->name() + ".wav"))
        .string();
}

Wav renderTitle(const char* speaker) {
    const std::string path = temporaryWav();
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(runTuneCommand({"--speaker", speaker, "--wav", path, std::string(titleTune)}), 0);
    Wav wav = readWav(path);
    std::filesystem::remove(path);
    return wav;
}

// Zero crossings between two sample positions, placed between samples by
// straight-line interpolation; gives the mean frequency they imply.
double crossingFrequency(const std::vector<int16_t>& s, int64_t from, int64_t to) {
    double first = -1, last = -1;
    int crossings = 0;
    for (int64_t i = from; i + 1 < to; ++i) {
        const double a = s[static_cast<std::size_t>(i)], b = s[static_cast<std::size_t>(i + 1)];
        // Zero counts as positive, so 5, 0, -5 is one crossing, not two.
        if ((a < 0) == (b < 0)) continue;
        // From 300 to -100 the crossing lies 300 / 400 = 0.75 of a sample after i. The signs
        // differ, so a - b is never zero.
        const double at = static_cast<double>(i) + a / (a - b);
        if (first < 0) first = at;
        last = at;
        ++crossings;
    }
    // Crossings are half a period apart: 11 of them over 500 samples make 10 / (2 * 500 / 48000) =
    // 480 Hz. Fewer than three give 0.
    return crossings < 3 ? 0 : (crossings - 1) / (2 * (last - first) / kRate);
}

std::vector<TimedTone> titleTimeline() {
    testing::MusicMachine mm;
    mm.play(std::string(titleTune));
    return mm.entries();
}

TEST(WavRender, TitleTuneFileHasTheLengthOfTheTimeline) {
    const Wav wav = renderTitle("raw");
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    const double seconds = static_cast<double>(wav.samples.size()) / kRate;
    EXPECT_NEAR(seconds, 4551 * kToneTickSeconds, 0.06);
}

TEST(WavRender, TitleTuneEdgesLieWithinOneSampleOfTheTimeline) {
    const Wav wav = renderTitle("raw");
    ASSERT_FALSE(wav.samples.empty());
    const auto& s = wav.samples;
    for (const TimedTone& t : titleTimeline()) {
        if (t.entry.kind != ToneKind::Tone) continue;
        const double start = static_cast<double>(t.startTick) * kSamplesPerTick;
        const double end = static_cast<double>(t.endTick()) * kSamplesPerTick;
        // For a start at 1000.4 this is sample 999, and into is 1002. At tick 0 it wraps round, so
        // it is used only for later tones.
        const auto before = static_cast<std::size_t>(std::floor(start)) - 1;
        const auto into = static_cast<std::size_t>(std::ceil(start)) + 1;
        const auto lastIn = static_cast<std::size_t>(std::floor(end)) - 1;
        const auto after = static_cast<std::size_t>(std::ceil(end)) + 1;
        // Every tone of the staccato tune follows a gap (or the start) and ends in one.
        if (t.startTick > 0) {
            EXPECT_EQ(s[before], 0) << "before the tone at " << t.startTick;
        }
        EXPECT_GT(std::abs(s[into]), 4000) << "into the tone at " << t.startTick;
        EXPECT_GT(std::abs(s[lastIn]), 0) << "end of the tone at " << t.startTick;
        EXPECT_EQ(s[after], 0) << "after the tone at " << t.startTick;
    }
}

TEST(WavRender, TitleTuneSoundsEachToneAtItsFrequencyWithEitherSpeaker) {
    const auto timeline = titleTimeline();
    for (const char* speaker : {"raw", "soft"}) {
        const Wav wav = renderTitle(speaker);
        ASSERT_FALSE(wav.samples.empty());
        for (const TimedTone& t : timeline) {
            if (t.entry.kind != ToneKind::Tone) continue;
            // The middle of the tone, clear of the speaker settling at its edges.
            const double start = static_cast<double>(t.startTick) * kSamplesPerTick;
            const double length = t.entry.ticks * kSamplesPerTick;
            const auto from = static_cast<int64_t>(start + length * 0.2);
            const auto to = static_cast<int64_t>(start + length * 0.95);
            // Half a percent is far less than a semitone, about 6 percent, so a wrong note fails.
            EXPECT_NEAR(crossingFrequency(wav.samples, from, to), t.entry.hz, t.entry.hz * 0.005)
                << speaker << " tone at " << t.startTick;
        }
    }
}

TEST(WavRender, SilenceInRestsAndQuietWhenMuted) {
    const std::string path = temporaryWav();
    ASSERT_EQ(runTuneCommand({"--speaker", "raw", "--wav", path, "MLCP4C"}), 0);
    const Wav wav = readWav(path);
    // Played legato, the first C fills its 300 ticks, so the rest runs from tick 300 to 600.
    const auto restFrom = static_cast<std::size_t>(std::ceil(300 * kSamplesPerTick)) + 1;
    const auto restTo = static_cast<std::size_t>(std::floor(600 * kSamplesPerTick)) - 1;
    for (std::size_t i = restFrom; i < restTo; ++i) ASSERT_EQ(wav.samples[i], 0) << i;
    ASSERT_EQ(runTuneCommand({"--mute", "--wav", path, "MLCP4C"}), 0);
    const Wav muted = readWav(path);
    // Muting must keep the length and silence the samples.
    EXPECT_EQ(muted.samples.size(), wav.samples.size());
    for (const int16_t v : muted.samples) ASSERT_EQ(v, 0);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vq
