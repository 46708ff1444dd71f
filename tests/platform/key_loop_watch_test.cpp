#include "platform/key_loop_watch.hpp"

#include <gtest/gtest.h>

#include <string>

#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

// One pass of a loop between two empty polls, and whether the watch may then let
// the game sleep until a key.
struct Pass {
    const char* what;
    bool readsClock = false;
    bool draws = false;
    bool keyComes = false;
    bool takesKey = false;
    bool onlyPolling = false;
};

TEST(KeyLoopWatch, OnlyTwoBarePassesInARowMeanALoopWaitsForNothingButAKey) {
    const Pass passes[] = {
        {"the first poll: nothing is known yet"},
        {"one bare pass proves nothing (the drain before the stars)"},
        {"a second bare pass", false, false, false, false, true},
        {"still bare", false, false, false, false, true},
        {"the loop reads the clock", true},
        {"bare again, once"},
        {"bare twice", false, false, false, false, true},
        {"a redraw that changes the screen", false, true},
        {"bare once"},
        {"a key comes", false, false, true},
        {"the key is taken", false, false, false, true},
        {"bare once"},
        {"bare twice", false, false, false, false, true},
    };
    DisplayState display;
    KeyboardQueue keyboard;
    keyboard.keyDown(Keystroke{'a', 30});
    KeyLoopWatch watch;
    int column = 1;
    for (const Pass& pass : passes) {
        if (pass.readsClock) watch.gameActed();
        if (pass.draws) printAt(display, 1, column++, "*");
        if (pass.keyComes) keyboard.keyDown(Keystroke{'b', 48});
        Keystroke taken;
        if (pass.takesKey) {
            ASSERT_TRUE(keyboard.take(taken));
        }
        EXPECT_EQ(watch.onlyPolling(display, keyboard), pass.onlyPolling) << pass.what;
    }
}

TEST(KeyLoopWatch, ReprintingTheSameTextIsNoWork) {
    DisplayState display;
    KeyboardQueue keyboard;
    KeyLoopWatch watch;
    printAt(display, 7, 12, "\x02");
    watch.onlyPolling(display, keyboard);
    for (int pass = 1; pass <= 3; ++pass) {
        printAt(display, 7, 12, "\x02");  // the menu's cursor, printed on every pass
        EXPECT_EQ(watch.onlyPolling(display, keyboard), pass >= 2) << "pass " << pass;
    }
}

// The headless host skips a wait only for a loop that does nothing but poll: a
// loop that starts drawing right after draining the keys (the victory page's
// stars) keeps getting its turns, one a frame.
TEST(KeyLoopWatch, AHeadlessWaitGivesADrawingLoopEveryTurnAndABareLoopAFew) {
    testing::TestMachine tm("wait 30\n");
    Machine& m = tm.machine;
    int drainPolls = 0, frames = 0;
    try {
        while (!pollKey(m).empty()) {
        }
        while (pollKey(m).empty()) {
            ++frames;
            m.host.waitUntil(m.host.seconds() + 0.1);
        }
    } catch (const HeadlessStop&) {
    }
    EXPECT_NEAR(frames, 30 / (0.1 + 0.01), 1);  // a frame, then a poll's 10 ms

    testing::TestMachine bare("wait 30\n");
    try {
        while (pollKey(bare.machine).empty()) ++drainPolls;
    } catch (const HeadlessStop&) {
    }
    EXPECT_LE(drainPolls, 4);
    EXPECT_GE(bare.host.seconds(), 30.0);
}

}  // namespace
}  // namespace vq
