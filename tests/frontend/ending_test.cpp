/*
 * Runs the closing sequence on a headless machine whose clock is virtual and whose player is a
 * script. In the script, wait moves to a moment, expect and match look at the display there, and
 * idle holds the next step until the program waits for a key. runEnding types the greetings, makes
 * a two and a three second pause and goes on into the farewell, which showFarewell also starts
 * alone. Script times inside the pauses count from the end of the typing, so they depend on the
 * character count and the busy pause setting.
 */
#include "frontend/ending.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/farewell.hpp"
#include "game/machine_services.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

using testing::TestMachine;

// These are 185 characters. If the typed text changes, these lengths must follow, or the times
// worked out from them land in the wrong pause.
constexpr int kGreetingCharacters = 50 + 54 + 44 + 37;

// Each character costs 400 busy counts. At 40 microseconds a count that is 185 * 400 * 40e-6 =
// 2.96 s, the moment the two second pause begins.
double typingSeconds(const Machine& m) {
    return kGreetingCharacters * 400 * m.settings.busyPauseMicroseconds * 1e-6;
}

// A cell with nothing printed reads as 0 and becomes a blank, so the result is length characters
// long and can be compared whole.
std::string rowText(const DisplayState& d, int row, int column, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = d.printedCharacter(row, column + static_cast<int>(i));
        text += c ? static_cast<char>(c) : ' ';
    }
    return text;
}

TEST(FarewellStripes, PaletteOrderClippedToTheScreen) {
    DisplayState d;
    setScreenMode(d, 13);
    drawFarewellStripes(d);
    struct Stripe {
        int x, color;
    };
    // Up to x = 255 the colour is x - 1. At x = 256 it starts again at 17, so x = 319 gives 17 +
    // 63 = 80.
    const Stripe stripes[] = {{1, 0},     {2, 1},    {100, 99}, {249, 248},
                              {255, 254}, {256, 17}, {257, 18}, {319, 80}};
    for (const Stripe& s : stripes)
        for (int y = 1; y < 200; ++y) ASSERT_EQ(d.pixel(s.x, y), s.color) << s.x << "," << y;
    // Row 0 and column 0 stay black; the line for x = 320 lies off the screen and
    // must not reach column 0 of the next row.
    for (int x = 0; x < 320; ++x) EXPECT_EQ(d.pixel(x, 0), 0) << x;
    for (int y = 0; y < 200; ++y) EXPECT_EQ(d.pixel(0, y), 0) << y;
    // x = 256 would be the turn of colour 255, but the ramp has gone back to 17 there.
    for (int x = 1; x < 320; ++x)
        for (int y = 1; y < 200; ++y) ASSERT_NE(d.pixel(x, y), 255);
}

TEST(Farewell, OneKeyQueuedBeforehandLetsTheLastScreenGoAtOnce) {
    TestMachine tm("idle\nexpect 1 1 I hope that you enjoyed Vardenquest\nkey b\nwait 100\n");
    // Queued before the farewell starts, this key serves the first wait without idling. The one
    // counted key wait is therefore the last screen's, ended by b.
    tm.machine.keyboard.keyDown(Keystroke{'a', 30});
    EXPECT_EQ(showFarewell(tm.machine), Screen::Exit);
    EXPECT_EQ(tm.host.keyWaits(), 1u);
    EXPECT_LT(tm.host.seconds(), 0.1);
    EXPECT_TRUE(tm.machine.keyboard.empty());
    EXPECT_EQ(rowText(tm.machine.display, 1, 1, 28), "HA! Thought it froze, eh?<g>");
    EXPECT_EQ(rowText(tm.machine.display, 2, 1, 20), "Bye for real now. :)");
}

TEST(Farewell, WithNoKeyQueuedEachScreenWaitsForOne) {
    TestMachine tm(
        "idle\nexpect 19 1 Version 3.0b\nkey a\n"
        "idle\nexpect 1 1 HA! Thought it froze, eh?<g>\nkey b\nwait 100\n");
    EXPECT_EQ(showFarewell(tm.machine), Screen::Exit);
    EXPECT_EQ(tm.host.keyWaits(), 2u);
    EXPECT_TRUE(tm.machine.keyboard.empty());
}

TEST(Farewell, TextInTheGreyStepsOverTheStripes) {
    struct Probe {
        int row, color;
    };
    const Probe probes[] = {{1, 31},  {3, 30},  {5, 29},  {10, 27},
                            {12, 26}, {14, 25}, {16, 25}, {19, 20}};
    // The script runs out while the farewell still waits for its first key.
    TestMachine look("idle\nwait 1\n");
    // The machine is declared outside the try block, so its display can still be read after the
    // stop has unwound showFarewell.
    try {
        showFarewell(look.machine);
    } catch (const HeadlessStop&) {
    }
    const DisplayState& f = look.machine.display;
    for (const Probe& p : probes) {
        // The last coloured pixel of the first line with ink decides. A cell that left the stripes
        // showing would give 6, the stripe at x = 7, so the expected greys also prove that the
        // text covers them.
        int ink = -1;
        for (int y = 8 * (p.row - 1); y < 8 * p.row && ink < 0; ++y)
            for (int x = 0; x < 8; ++x)
                if (f.pixel(x, y) != 0) ink = f.pixel(x, y);
        EXPECT_EQ(ink, p.color) << "row " << p.row;
    }
    // An empty row leaves the stripes: row 2 shows stripe x = 100 in colour 99.
    EXPECT_EQ(f.pixel(100, 12), 99);
}

TEST(Ending, KeysDuringTheTypingDoNotShortenIt) {
    TestMachine tm("wait 0.5\nkey x\nidle\nkey a\nwait 100\n");
    GameState game;
    EXPECT_EQ(runEnding(tm.machine, game), Screen::Exit);
    // The queued x does not end the 2 and 3 second pauses nor the farewell's wait;
    // it is the key the farewell takes, and a lets the last screen go.
    const double expected = typingSeconds(tm.machine) + (36 + 55) * kPauseTickSeconds;
    EXPECT_NEAR(tm.host.seconds(), expected, 1e-6);
    EXPECT_EQ(tm.host.keyWaits(), 1u);
    EXPECT_TRUE(tm.machine.keyboard.empty());
}

TEST(Ending, AKeyDuringTheTwoSecondWaitEndsItAndStaysQueued) {
    // Typing ends at 2.96 s and the two second pause would last until about 4.94 s, so x arrives
    // inside it. The 55 ticks that follow run in full, because x was queued before they began.
    TestMachine tm("wait 4\nkey x\nidle\nkey a\nwait 100\n");
    GameState game;
    runEnding(tm.machine, game);
    EXPECT_NEAR(tm.host.seconds(), 4.0 + 55 * kPauseTickSeconds, 1e-6);
    EXPECT_EQ(tm.host.keyWaits(), 1u);
}

TEST(Ending, GreetingsStayTogetherUnderTheHeading) {
    // Half a second past the typing falls in the two second pause, and two seconds later in the
    // three second one, so each text is checked while its screen stands still.
    const std::string script =
        "wait " + std::to_string(typingSeconds(TestMachine().machine) + 0.5) +
        "\nexpect 1 1 My GreetZ Go To:\n"
        "expect 3 1 Quill  Moxie\nexpect 4 3 Brambleweed\nexpect 5 1 Pellwick\n"
        "expect 6 3 Nimbus  Tallow  Ferule  Wobble  Pip\n"
        "wait 2\nexpect 1 1 Thanks for playing Vardenquest.\nexpect 3 1 Code and pictures\n"
        "idle\nkey a\nidle\nkey b\nwait 100\n";
    TestMachine tm(script);
    GameState game;
    EXPECT_EQ(runEnding(tm.machine, game), Screen::Exit);
}

}  // namespace
}  // namespace vq

namespace vq {
namespace {

// The four screens of the ending, each compared with its golden image.
TEST(Ending, ScreensMatchTheirGoldenImages) {
    // The image folder is found from the path the compiler was given for this source. If that path
    // is relative, the test depends on the working directory.
    const std::string golden =
        (std::filesystem::path(__FILE__).parent_path() / "../golden/ending/").string();
    // 3.5 s lies in the pause after the typing (2.96 to 4.94 s) and 5.5 s in the next one (to
    // about 7.96 s).
    const std::string script = "wait 3.5\nmatch " + golden + "greetings.png\n" + "wait 2\nmatch " +
                               golden + "thanks.png\n" + "idle\nmatch " + golden +
                               "farewell.png\nkey a\n" + "idle\nmatch " + golden +
                               "last-screen.png\nkey b\nwait 100\n";
    TestMachine tm(script);
    GameState game;
    EXPECT_EQ(runEnding(tm.machine, game), Screen::Exit);
}

}  // namespace
}  // namespace vq
