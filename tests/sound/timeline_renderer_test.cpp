// The timeline rendered while it grows gives the very samples of the whole
// timeline rendered at once, holding only the entries still to sound.
#include "sound/timeline_renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frontend/front_tunes.hpp"
#include "sound/music_fixture.hpp"
#include "sound/tone_log.hpp"

namespace vq {
namespace {

constexpr int kRate = 48000;

// Every block rendered from all the entries at once: the voice takes what
// overlaps each block.
std::vector<int16_t> renderedAtOnce(const std::vector<TimedTone>& entries,
                                    const VoiceSettings& settings, std::size_t total) {
    SquareVoice voice(kRate, settings);
    std::vector<int16_t> samples;
    std::vector<float> block(4096);
    for (std::size_t at = 0; at < total; at += block.size()) {
        const std::size_t count = std::min(block.size(), total - at);
        voice.render(entries, static_cast<int64_t>(at), block.data(), count);
        for (std::size_t i = 0; i < count; ++i)
            samples.push_back(static_cast<int16_t>(std::lround(block[i] * 32767.0f)));
    }
    return samples;
}

TEST(TimelineRenderer, GivesTheSamplesOfTheWholeTimelineAsItGrows) {
    testing::MusicMachine mm;
    // A tune, a silence of the generator idle, and staccato notes after it.
    mm.play(std::string(titleTune));
    mm.host.waitUntil(mm.host.seconds() + 1.5);
    mm.play("MS T255 L64 O6 CDEFGAB O2 CDEFGAB");
    const std::vector<TimedTone>& entries = mm.entries();
    for (const SpeakerSound speaker : {SpeakerSound::Soft, SpeakerSound::Raw}) {
        const VoiceSettings settings{60, false, speaker};
        std::vector<int16_t> streamed;
        std::size_t mostBehind = 0;
        TimelineRenderer renderer(kRate, settings, [&](const int16_t* samples, std::size_t n) {
            streamed.insert(streamed.end(), samples, samples + n);
            return true;
        });
        for (const TimedTone& tone : entries) {
            ASSERT_TRUE(renderer.add(tone));
            // Only what the newest tone could still reach waits: a block or two.
            const double lastStartSample =
                static_cast<double>(tone.startTick) * kRate * kToneTickSeconds;
            mostBehind = std::max(
                mostBehind, static_cast<std::size_t>(std::max(
                                0.0, lastStartSample - static_cast<double>(streamed.size()))));
        }
        const std::size_t total = renderedSampleCount(renderer.endTick(), kRate, 0);
        ASSERT_TRUE(renderer.finish(total));
        EXPECT_EQ(streamed, renderedAtOnce(entries, settings, total));
        EXPECT_LE(mostBehind, 2u * 4096u);
    }
}

TEST(TimelineRenderer, ASinkThatStopsEndsTheRendering) {
    testing::MusicMachine mm;
    mm.play("L1 CDEFG");
    int blocks = 0;
    TimelineRenderer renderer(kRate, VoiceSettings{},
                              [&](const int16_t*, std::size_t) { return ++blocks < 3; });
    for (const TimedTone& tone : mm.entries()) renderer.add(tone);
    EXPECT_FALSE(renderer.finish(renderedSampleCount(renderer.endTick(), kRate, 0)));
    EXPECT_EQ(blocks, 3);
    EXPECT_EQ(renderer.endTick(), mm.entries().back().endTick());
}

}  // namespace
}  // namespace vq
