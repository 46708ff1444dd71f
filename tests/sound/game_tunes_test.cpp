// The four tunes of the game, each at the music state it meets in a run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/front_tunes.hpp"
#include "play/victory_tune.hpp"
#include "sound/music_fixture.hpp"

namespace vq {
namespace {

using testing::MusicMachine;

struct TuneFigures {
    int tones;
    int rests;
    int64_t ticks;
    int64_t returnsAfter;
};

// Plays one tune after everything before it has died away, and measures it.
TuneFigures playAlone(MusicMachine& mm, std::string_view tune) {
    mm.host.waitUntil(static_cast<double>(mm.machine.tones.endTick()) * kToneTickSeconds);
    mm.recording.entries.clear();
    const int64_t returned = mm.play(std::string(tune));
    const int64_t start = mm.entries().front().startTick;
    EXPECT_EQ(mm.machine.tones.endTick() - start, mm.totalTicks()) << "back to back";
    return {mm.count(ToneKind::Tone), mm.count(ToneKind::Rest), mm.totalTicks(), returned - start};
}

void expectFigures(const TuneFigures& got, const TuneFigures& want, const char* name) {
    EXPECT_EQ(got.tones, want.tones) << name;
    EXPECT_EQ(got.rests, want.rests) << name;
    EXPECT_EQ(got.ticks, want.ticks) << name;
    EXPECT_EQ(got.returnsAfter, want.returnsAfter) << name;
}

TEST(GameTunes, StoryTitleAndVictoryInTheOrderOfARun) {
    MusicMachine mm;
    expectFigures(playAlone(mm, storyTune), {10, 0, 3354, 2955}, "story");
    EXPECT_EQ(mm.count(ToneKind::Gap), 0);  // legato
    expectFigures(playAlone(mm, titleTune), {32, 0, 4551, 4327}, "title");
    // The victory tune inherits staccato and the foreground from the title tune.
    expectFigures(playAlone(mm, kVictoryTune), {10, 3, 1911, 1754}, "victory");
    EXPECT_EQ(mm.count(ToneKind::Gap), 10);
}

TEST(GameTunes, TheRestsThatStandInForTheTitleTune) {
    MusicMachine mm;
    expectFigures(playAlone(mm, silentTitlePause), {0, 2, 2400, 1200}, "p1p1");
}

}  // namespace
}  // namespace vq
