/*
 * Drives the game's main loop, its start-up, its waits and its fatal error report with scripted
 * keys on a virtual clock. A script is turned into a host, the host feeds a Machine, and each test
 * then looks at the clock, the keys left over, the display or the exit status. Keys left in the
 * queue matter as much as those taken, because they show what a wait consumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "display/screen_text.hpp"
#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

// Records how deep the stack is each time the game waits for a key.
class DepthRecordingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void idleForKey() override {
        // The address of a local stands in for the stack pointer. The distance between the lowest
        // and highest address seen is how far the stack depth varied between waits.
        char here;
        const auto address = reinterpret_cast<uintptr_t>(&here);
        lowest = std::min(lowest, address);
        highest = std::max(highest, address);
        HeadlessHost::idleForKey();
    }
    // Starting at the opposite extremes makes the first wait set both bounds.
    uintptr_t lowest = UINTPTR_MAX;
    uintptr_t highest = 0;
};

TEST(RunLoop, AThousandWrongPasswordsKeepTheStackDepth) {
    // Sound on, no story, the title: to the menu.
    std::string text = "idle\nkey y\nkey Enter\nidle\nkey n\nkey Enter\nidle\n";
    for (int i = 0; i < 1000; ++i)  // a wrong password
        text += "key Down\nkey Down\nkey Enter\nidle\nkey x\nkey Enter\nidle\n";
    text += "key Up\nkey Enter\nend\n";  // Quit
    DepthRecordingHost host(testing::scriptOf(text), ".");
    Machine machine(host);
    GameState game;
    EXPECT_EQ(host.finish(runGame(machine, game)), 0);
    // One screen's frames apart at most; nested screens would be a thousand apart.
    EXPECT_LT(host.highest - host.lowest, 4096u);
}

TEST(RunLoop, StartUpSeedsFromTheClockAfterTheCredits) {
    testing::TestMachine tm("clock 09:30:15.50\nidle\n");
    GameState game;
    EXPECT_EQ(runScreen(Screen::StartUp, tm.machine, game), Screen::SoundQuestion);
    EXPECT_EQ(tm.machine.display.mode, 13);
    RandomGenerator expected;
    // The clock is read after the screen has finished, so a seed taken before the credits moved it
    // on would give a different state.
    expected.seedRandom(timerSeconds(tm.machine));
    EXPECT_EQ(tm.machine.random.state(), expected.state());
}

TEST(Waits, KeyOneDropsEveryOtherKey) {
    testing::TestMachine tm("key a\nkey Enter\nkey 1\nkey b\nwait 1\n");
    // The wait swallows a, Enter and the 1 that ends it; b comes later and must still be queued.
    waitForKeyOne(tm.machine);
    EXPECT_EQ(pollKey(tm.machine), "b");
}

TEST(Waits, BusyPauseReadsNoKeysAndTakesCountTimesPace) {
    testing::TestMachine tm("key a\nwait 10\n");
    tm.machine.settings.busyPauseMicroseconds = 40;
    busyPause(tm.machine, 2000);
    // 2000 counts at 40 microseconds each are 80000 microseconds, or 0.08 s.
    EXPECT_NEAR(tm.host.seconds(), 0.08, 1e-9);
    EXPECT_EQ(pollKey(tm.machine), "a");
    const double before = tm.host.seconds();
    tm.machine.settings.busyPauseMicroseconds = 0;
    busyPause(tm.machine, 2000);
    // At pace 0 the clock must not move at all, hence the exact comparison.
    EXPECT_EQ(tm.host.seconds(), before);
}

TEST(Waits, TextModeThroughModeTwoIsEightyColumns) {
    testing::TestMachine tm;
    // Mode 13 has 40 text columns, so ending with 80 shows that its width was not carried over.
    setScreenMode(tm.machine.display, 13);
    enterTextMode(tm.machine);
    EXPECT_EQ(tm.machine.display.mode, 0);
    EXPECT_EQ(tm.machine.display.columns(), 80);
}

TEST(FatalErrors, MessagePlaceAndAKeyThenStatusOne) {
    testing::TestMachine tm("idle\nkey q\nwait 1\n");
    setScreenMode(tm.machine.display, 13);
    // Leaves the cursor in the middle of a line, so that the leading newline looked for below
    // proves the message starts on a line of its own.
    printInline(tm.machine.display, "abc");
    const FatalError error(kIllegalFunctionCall, "setTextColor: colour 300 in mode 13");
    EXPECT_EQ(reportFatalError(tm.machine, error), 1);
    const std::string text = screenText(tm.machine.display);
    EXPECT_NE(text.find("\nIllegal function call "), std::string::npos);
    EXPECT_NE(text.find("Hit any key to return to system"), std::string::npos);
    EXPECT_EQ(pollKey(tm.machine), "");  // the key was taken
}

}  // namespace
}  // namespace vq
