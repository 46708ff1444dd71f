#include "sound/speaker_stream.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "sound/music_fixture.hpp"
#include "sound/tone_log.hpp"

namespace vq {
namespace {

// The audio callback's blocks, laid end to end, are the same sound as the whole
// tune rendered at once, only later by the stream's lag.
TEST(SpeakerStream, BlocksFromTheLiveQueueMatchTheOfflineRendering) {
    testing::MusicMachine mm;
    mm.play("MBMSO2L16ddccL4gaL8O3cO2b");
    const int rate = 48000;
    const VoiceSettings raw{60, false, SpeakerSound::Raw};
    const auto offline = renderRecording(mm.recording, rate, raw, 0);

    SpeakerStream stream(mm.machine.tones, rate, raw);
    const std::size_t block = 512;
    std::vector<float> live(block);
    const auto lag = static_cast<int64_t>(SpeakerStream::kLagSeconds * rate);
    int64_t heard = -lag;
    for (double now = 0; heard + static_cast<int64_t>(block) < static_cast<int64_t>(offline.size());
         now += static_cast<double>(block) / rate) {
        stream.fill(live.data(), block, now);
        for (std::size_t i = 0; i < block; ++i, ++heard) {
            if (heard < 0) continue;
            const auto expected = offline[static_cast<std::size_t>(heard)];
            ASSERT_NEAR(live[i] * 32767.0f, expected, 1.0f) << "sample " << heard;
        }
    }
}

TEST(SpeakerStream, MuteKeepsTheClockButMakesNoSound) {
    testing::MusicMachine mm;
    mm.play("MBL1C");
    SpeakerStream stream(mm.machine.tones, 48000, {60, true, SpeakerSound::Soft});
    std::vector<float> out(4800, 1.0f);
    stream.fill(out.data(), out.size(), 0.5);
    for (const float v : out) ASSERT_EQ(v, 0.0f);
}

// A device woken after a pause of less than the stream's own resync distance
// must not play the paused stretch late: after restart the block is the clock's.
TEST(SpeakerStream, RestartPutsTheNextBlockBackOnTheClock) {
    testing::MusicMachine mm;
    mm.play("MBMLL1C");
    const VoiceSettings raw{60, false, SpeakerSound::Raw};
    SpeakerStream stream(mm.machine.tones, 48000, raw);
    SpeakerStream fresh(mm.machine.tones, 48000, raw);
    std::vector<float> block(512), expected(512);
    stream.fill(block.data(), block.size(), 0.2);
    stream.restart();
    stream.fill(block.data(), block.size(), 0.26);  // 60 ms on: within the resync distance
    fresh.fill(expected.data(), expected.size(), 0.26);
    EXPECT_EQ(block, expected);
}

}  // namespace
}  // namespace vq
