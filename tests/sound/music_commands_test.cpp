#include <gtest/gtest.h>

#include <string>

#include "base/fatal_error.hpp"
#include "sound/music_fixture.hpp"
#include "sound/pitch_table.hpp"

namespace vq {
namespace {

using testing::MusicMachine;

TEST(MusicCommands, SingleCAtTheStartValuesIsAToneAndAGapAndReturnsAtOnce) {
    MusicMachine mm;
    EXPECT_EQ(mm.play("C"), 0);
    ASSERT_EQ(mm.entries().size(), 2u);
    EXPECT_EQ(mm.entries()[0].entry.kind, ToneKind::Tone);
    EXPECT_EQ(mm.entries()[0].entry.hz, 1047);
    EXPECT_EQ(mm.entries()[0].entry.ticks, 262);
    EXPECT_EQ(mm.entries()[1].entry.kind, ToneKind::Gap);
    EXPECT_EQ(mm.entries()[1].entry.ticks, 37);
    EXPECT_EQ(mm.entries()[1].startTick, 262);
    // It sounds after the call.
    EXPECT_TRUE(mm.machine.tones.busy(0));
}

struct PitchCase {
    const char* text;
    int hz;
};

TEST(MusicCommands, PitchesOfNotesAndNoteNumbers) {
    const PitchCase cases[] = {
        {"O2A", 440},   {"N34", 440},   {"O6B", 7902},  {"N1", 65},     {"O0C", 65},
        {"O4C", 1047},  {"o2c", 262},   {"O2D", 294},   {"O2E", 330},   {"O2F", 349},
        {"O2G", 392},   {"O2B", 494},   {"O4C#", 1109}, {"O4D-", 1109}, {"O4C+", 1109},
        {"O4A-", 1661}, {"O4G#", 1661}, {"N84", 7902},  {"N13", 131},   {"O5B-", 3730},
    };
    for (const PitchCase& c : cases) {
        MusicMachine mm;
        mm.play(c.text);
        ASSERT_FALSE(mm.entries().empty()) << c.text;
        EXPECT_EQ(mm.entries()[0].entry.hz, c.hz) << c.text;
    }
}

TEST(MusicCommands, PitchTableShiftsOctaveSixWithRoundingHalfUp) {
    // 4435 >> 2 is 1108 with a one shifted out.
    EXPECT_EQ(noteFrequency(4, 1), 1109);
    EXPECT_EQ(noteFrequency(0, 11), 123);  // 7902 / 64 = 123.47
    EXPECT_EQ(noteFrequency(1, 9), 220);
    EXPECT_EQ(noteFrequency(6, 0), 4186);
}

struct LengthCase {
    const char* text;
    ToneKind kind;
    int ticks;     // of the first entry
    int gapTicks;  // of the gap after it, 0 for none
};

TEST(MusicCommands, LengthsDotsTempoAndArticulation) {
    const LengthCase cases[] = {
        {"L8C4", ToneKind::Tone, 262, 37},  // its own length, default untouched
        {"L8C0", ToneKind::Tone, 130, 18},  // 0 is the default length
        {"C.", ToneKind::Tone, 393, 55},    // d 300
        {"P4..", ToneKind::Rest, 525, 0},   // 200 + 100 + 50 units
        {"N0", ToneKind::Rest, 300, 0},     // a rest of the default length
        {"N0.", ToneKind::Rest, 450, 0},
        {"MLC", ToneKind::Tone, 300, 0},  // legato has no gap
        {"MSC", ToneKind::Tone, 225, 75},
        {"T255C", ToneKind::Tone, 123, 16},     // d 94: tone 82, gap 11
        {"T32L1C", ToneKind::Tone, 3937, 562},  // d 3000: tone 2625, gap 375
        {"L64T255C", ToneKind::Tone, 6, 0},     // d 5: tone 4 units, a gap of 0 left out
        {"L 1 6 C", ToneKind::Tone, 64, 9},     // blanks inside numbers: d 50
        {"L16;C", ToneKind::Tone, 64, 9},
        {"MSL64T255C", ToneKind::Tone, 4, 1},  // d 5: tone 3 units, gap 1 unit
    };
    for (const LengthCase& c : cases) {
        MusicMachine mm;
        mm.play(c.text);
        ASSERT_FALSE(mm.entries().empty()) << c.text;
        EXPECT_EQ(mm.entries()[0].entry.kind, c.kind) << c.text;
        EXPECT_EQ(mm.entries()[0].entry.ticks, c.ticks) << c.text;
        const bool hasGap = mm.entries().size() > 1;
        EXPECT_EQ(hasGap ? mm.entries()[1].entry.ticks : 0, c.gapTicks) << c.text;
    }
}

TEST(MusicCommands, OwnLengthLeavesTheDefaultLength) {
    MusicMachine mm;
    mm.play("L8C4");
    EXPECT_EQ(mm.machine.music.defaultLength, 8);
}

TEST(MusicCommands, OctaveStepsStopAtTheEnds) {
    MusicMachine mm;
    mm.play("O0<");
    EXPECT_EQ(mm.machine.music.octave, 0);
    mm.play("O6>");
    EXPECT_EQ(mm.machine.music.octave, 6);
    mm.play("O3>><");
    EXPECT_EQ(mm.machine.music.octave, 4);
    EXPECT_TRUE(mm.entries().empty());
}

TEST(MusicCommands, MalformedStringsAreIllegalFunctionCalls) {
    const char* cases[] = {
        "C-",   "F-", "B#",  "E#", "E+",  "O7", "O",  "N85", "N",       "L0", "L65", "L", "T31",
        "T256", "T",  "P65", "P",  "C65", "X",  "MX", "M",   "O000004", "C;", "#",   ".",
    };
    for (const char* text : cases) {
        MusicMachine mm;
        try {
            mm.play(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), kIllegalFunctionCall) << text;
        }
    }
}

TEST(MusicCommands, EdgesOfTheRangesAreAccepted) {
    const char* cases[] = {"O6",
                           "L64",
                           "L1",
                           "T32",
                           "T255",
                           "P64",
                           "P0",
                           "N84",
                           "C64",
                           "O00004",
                           " \tmn ml ms mb mf ",
                           "c d e f g a b",
                           "P0..."};
    for (const char* text : cases) {
        MusicMachine mm;
        EXPECT_NO_THROW(mm.play(text)) << text;
    }
}

TEST(MusicCommands, StateOnlyStringQueuesNothingReturnsAtOnceAndKeepsItsEffect) {
    for (const char* mode : {"MF", "MB"}) {
        MusicMachine mm;
        mm.play(mode);
        EXPECT_EQ(mm.play("ML"), 0);
        EXPECT_TRUE(mm.entries().empty());
        EXPECT_EQ(mm.machine.music.articulation, Articulation::Legato);
        mm.play("C");
        EXPECT_EQ(mm.entries().size(), 1u);  // legato: no gap
    }
}

TEST(MusicCommands, TwoWholeRestsReturnAfterTheFirst) {
    MusicMachine mm;
    EXPECT_EQ(mm.play("p1p1"), 1200);
    ASSERT_EQ(mm.entries().size(), 2u);
    EXPECT_EQ(mm.entries()[0].entry.kind, ToneKind::Rest);
    EXPECT_EQ(mm.entries()[1].entry.ticks, 1200);
    EXPECT_EQ(mm.machine.tones.endTick(), 2400);  // the second rest runs on
}

TEST(MusicCommands, BackgroundStringWaitsForRoomWhenTheQueueIsFull) {
    MusicMachine mm;
    std::string text = "MBMS";
    for (int i = 0; i < 60; ++i) text += "C";
    const int64_t returned = mm.play(text);
    const auto& e = mm.entries();
    ASSERT_EQ(e.size(), 120u);
    // 38 wait behind the one sounding; each later entry had to wait for one to start,
    // the last one for entry 81.
    EXPECT_EQ(returned, e[81].startTick);
    EXPECT_GT(returned, 0);
    EXPECT_LT(returned, e.back().endTick());
    EXPECT_EQ(mm.machine.tones.waiting(static_cast<double>(returned)), 38);
}

TEST(MusicCommands, ForegroundWaitCountsMusicAlreadyPlaying) {
    MusicMachine mm;
    mm.play("MBP4");                 // 300 ticks of rest, still playing
    EXPECT_EQ(mm.play("MFC"), 300);  // waits for the rest, C is the last note
}

// With no other tone or rest to come, the entry already sounding still plays
// out: a gap of music queued before, or its last note.
TEST(MusicCommands, ForegroundWaitLetsTheSoundingEntryPlayOut) {
    struct Case {
        double at;  // ticks after "MBC" was queued at 0: tone 0..262, gap 262..299
        int64_t returns;
    };
    for (const Case c : {Case{100, 262}, Case{270, 299}, Case{299, 299}, Case{400, 400}}) {
        MusicMachine mm;
        mm.play("MBC");
        mm.host.advance(c.at * kToneTickSeconds);
        EXPECT_EQ(mm.play("MFD"), c.returns) << "at " << c.at;
    }
    // A string that queues nothing returns at once, even while music plays.
    MusicMachine mm;
    mm.play("MBC");
    mm.host.advance(100 * kToneTickSeconds);
    EXPECT_EQ(mm.play("MF"), 100);
}

}  // namespace
}  // namespace vq
