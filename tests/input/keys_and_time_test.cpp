/*
 * Checks the input and time services the screens are built on: turning keystrokes into key
 * strings, the keyboard queue, polling, timed pauses, the clock and the random generator. Queue,
 * key strings and generator are tested directly, while polling, pauses and the clock need a
 * scripted machine with virtual time. Exact numbers are pinned because other tests rely on the
 * same tick lengths and random sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/machine_services.hpp"
#include "input/keyboard.hpp"
#include "input/random.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

using testing::TestMachine;

TEST(KeyStrings, OrdinaryExtendedAndUnknownKeys) {
    EXPECT_EQ(keyStringOf({13, 28}), "\r");
    EXPECT_EQ(keyStringOf({27, 1}), "\x1b");
    EXPECT_EQ(keyStringOf({'y', 21}), "y");
    EXPECT_EQ(keyStringOf({'Y', 21}), "Y");
    // Character 0 or 0xE0 marks an extended key, which is then known by its scan code alone.
    EXPECT_EQ(keyStringOf({0, 72}), kKeyUp);
    EXPECT_EQ(keyStringOf({0xE0, 80}), kKeyDown);  // separate cursor keys
    EXPECT_EQ(keyStringOf({0, 75}), kKeyLeft);
    EXPECT_EQ(keyStringOf({0, 77}), kKeyRight);
    // The length is given because the string begins with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(keyStringOf({0, 134}), std::string("\0\x86", 2));  // F12
    EXPECT_EQ(keyStringOf({0, 141}), "");  // Ctrl+Up is not a key the keyboard knows
    EXPECT_EQ(keyStringOf({0, 0}), "");    // Ctrl+Break
}

TEST(KeyboardQueue, HoldsFifteenAndLosesTheRest) {
    KeyboardQueue q;
    for (int i = 0; i < 20; ++i) q.keyDown(Keystroke{static_cast<uint8_t>('a' + i), 30});
    q.keyDown(std::nullopt);
    // Presses beyond fifteen are dropped and the oldest are kept, so a is still first. The press
    // count goes on regardless: 20 keys and one press without a keystroke make 21.
    EXPECT_EQ(q.size(), 15);
    EXPECT_EQ(q.keyDownCount(), 21u);
    Keystroke k;
    ASSERT_TRUE(q.take(k));
    EXPECT_EQ(k.character, 'a');
}

TEST(PollKey, UpOnceThenNothing) {
    TestMachine tm("key Up\nwait 1\n");
    EXPECT_EQ(pollKey(tm.machine), kKeyUp);
    EXPECT_EQ(pollKey(tm.machine), "");
    EXPECT_EQ(pollKey(tm.machine), "");
}

TEST(Pause, TickCounts) {
    EXPECT_EQ(pauseTicks(1), 18);
    EXPECT_EQ(pauseTicks(2), 36);
    // At about 18.2 ticks a second, three seconds are 54.6 ticks, which rounds up to 55, while two
    // seconds are 36.4 and round down.
    EXPECT_EQ(pauseTicks(3), 55);
    EXPECT_EQ(pauseTicks(4), 73);
    EXPECT_EQ(pauseTicks(5), 91);
    EXPECT_EQ(pauseTicks(0), 0);
    // 131072 is 2 * 65536, so its low 16 bits are zero and it gives the same result as 0.
    EXPECT_EQ(pauseTicks(131072), 0);
}

TEST(Pause, RunsItsTicksWithoutKeys) {
    TestMachine tm("wait 100\n");
    pauseSeconds(tm.machine, 2);
    EXPECT_NEAR(tm.host.seconds(), 36 * kPauseTickSeconds, 1e-9);
}

TEST(Pause, KeyEndsItAndStaysQueued) {
    TestMachine tm("wait 0.5\nkey a\nwait 100\n");
    // Zero seconds means no time limit: the pause lasts until a key is pressed.
    pauseSeconds(tm.machine, 0);
    EXPECT_NEAR(tm.host.seconds(), 0.5, 0.011);
    EXPECT_EQ(pollKey(tm.machine), "a");
}

// A press that yields no keystroke still ends the pause, so the queue alone cannot tell whether
// one has happened.
TEST(Pause, ShiftAloneEndsItAndLeavesNothing) {
    TestMachine tm("wait 0.3\nkey Shift\nwait 100\n");
    pauseSeconds(tm.machine, 2);
    EXPECT_NEAR(tm.host.seconds(), 0.3, 1e-9);
    EXPECT_EQ(pollKey(tm.machine), "");
}

// It takes a new press to end a pause. A key already in the queue is left there, in its order.
TEST(Pause, KeysAlreadyWaitingDoNotEndIt) {
    TestMachine tm("key a\nwait 0.7\nkey b\nwait 100\n");
    tm.host.pump();  // the first key is already queued when the pause starts
    pauseSeconds(tm.machine, 0);
    EXPECT_NEAR(tm.host.seconds(), 0.7, 0.011);
    EXPECT_EQ(pollKey(tm.machine), "a");
    EXPECT_EQ(pollKey(tm.machine), "b");
}

TEST(Timer, SecondsSinceMidnightInClockSteps) {
    TestMachine tm("clock 09:30:15.50\nwait 100\n");
    const float t = timerSeconds(tm.machine);
    // The clock moves in steps of 65536/1193182 s: 34215.5 s is 622941.9 steps, and
    // step 622941 began at 34215.44 s.
    EXPECT_FLOAT_EQ(t, 34215.44f);
    const float again = timerSeconds(tm.machine);
    // Virtual time has not moved between the two readings, so they must be equal.
    EXPECT_EQ(t, again);
}

TEST(Random, FirstValuesFromTheStartState) {
    RandomGenerator r;
    EXPECT_FLOAT_EQ(r.randomUnit(), 0.7055475f);
    // The value returned is the new state divided by 2^24: 11837123 / 16777216 = 0.7055475.
    EXPECT_EQ(r.state(), 11837123u);
    EXPECT_FLOAT_EQ(r.randomUnit(), 0.5334240f);
    EXPECT_EQ(r.state(), 8949370u);
    EXPECT_FLOAT_EQ(r.randomUnit(), 0.5795186f);
    EXPECT_EQ(r.state(), 9722709u);
}

TEST(Random, SeedingReplacesTheMiddleBitsOnly) {
    RandomGenerator r;
    // The low byte 0xEF must survive each seeding, while the 16 bits above it become the exclusive
    // or of the seed's two upper words.
    r.setState(0xABCDEF);
    // 1.0 as a double is 0x3FF0000000000000: upper word 0x3FF0, next 0x0000.
    r.seedRandom(1.0);
    EXPECT_EQ(r.state(), 0x3FF0EFu);
    // 34215.5 is 0x40E0B4F000000000: 0x40E0 ^ 0xB4F0 = 0xF410.
    r.seedRandom(34215.5);
    EXPECT_EQ(r.state(), 0xF410EFu);
    r.setState(0);
    r.seedRandom(0.0);
    EXPECT_EQ(r.state(), 0u);
}

TEST(Random, NeverOne) {
    RandomGenerator r;
    // As many draws as a 24-bit state has values. The largest quotient, 16777215 / 16777216, still
    // fits a float exactly and does not round up to 1.
    for (int i = 0; i < 1 << 24; ++i) ASSERT_LT(r.randomUnit(), 1.0f);
}

}  // namespace
}  // namespace vq
