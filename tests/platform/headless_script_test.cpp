#include <gtest/gtest.h>

#include <string>

#include "app/run_game.hpp"
#include "display/text_output.hpp"
#include "frontend/start_screens.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

std::string parseError(const std::string& text) {
    std::string error;
    const auto script = parseScript(text, error);
    return script ? "" : error;
}

TEST(ScriptParsing, MalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "script line 1: wait needs a number of seconds"},
        {"# c\n\nwait -1\n", "script line 3: wait needs a number of seconds"},
        {"idle\nclock 10:00:00.00\n", "script line 2: clock is allowed only as the first command"},
        {"clock 25:00:00.00\n", "script line 1: clock needs a time of day as HH:MM:SS.cc"},
        {"key Hyper\n", "script line 1: unknown key name 'Hyper'"},
        {"key a b\n", "script line 1: key takes one key name"},
        {"shot ../x\n", "script line 1: shot needs a name of letters, digits, '.', '-' or '_'"},
        {"expect 1\n", "script line 1: expect needs ROW COL TEXT"},
        {"jump 3\n", "script line 1: unknown command 'jump'"},
        {"idle now\n", "script line 1: idle takes no argument"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(parseError(text), error) << text;
}

TEST(ScriptParsing, KeysAndTypedText) {
    std::string error;
    const auto script = parseScript("key Ctrl+C\nkey Alt+x\nkey F11\nkey #\ntype a b\n", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    ASSERT_EQ(c.size(), 9u);  // 4 keys, then a, wait, blank, wait, b
    EXPECT_EQ(c[0].key.stroke, (Keystroke{3, 46}));
    EXPECT_EQ(c[1].key.stroke, (Keystroke{0, 45}));
    EXPECT_EQ(c[2].key.stroke, (Keystroke{0, 133}));
    EXPECT_EQ(c[3].key.stroke, (Keystroke{'#', 4}));
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.02);
    EXPECT_EQ(c[6].key.stroke, (Keystroke{' ', 57}));
    const auto shift = parseScript("key Shift\n", error);
    ASSERT_TRUE(shift);
    EXPECT_FALSE(shift->commands[0].key.stroke.has_value());
}

int runScript(const std::string& text, std::string& message) {
    HeadlessHost host(testing::scriptOf(text), ".");
    try {
        Machine machine(host);
        GameState game;
        return host.finish(runGame(machine, game));
    } catch (const HeadlessStop& stop) {
        message = stop.message;
        return stop.status;
    }
}

TEST(HeadlessRun, StatusesOfTheWaysARunStops) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"idle\nkey y\n", 0, ""},  // the end of the script stops the run
        {"idle\nexpect 1 1 [Nothing here]\n", 2,
         "script line 2: expect: found \"Sound? <y/n>  \" instead of \"[Nothing here]\""},
        {"idle\ntype y\nkey Enter\nidle\ntype n\nkey Enter\nidle\nkey Up\nkey Enter\nend\n", 0, ""},
        {"idle\ntype y\nkey Enter\nidle\ntype n\nkey Enter\nidle\nkey Up\nkey Enter\nidle\n", 2,
         "script line 10: the game has already ended (status 0)"},
        {"idle\nend\n", 2, "script line 2: end: the game waits for a key instead of ending"},
        {"idle\nexpect 0 1 x\n", 2,
         "script line 2: expect: the text does not fit the 40x25 grid at row 0, column 1"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(runScript(c.script, message), c.status) << c.script;
        EXPECT_EQ(message, c.message) << c.script;
    }
}

TEST(HeadlessRun, VirtualTimeMovesOnlyWhileTheGameWaits) {
    HeadlessHost host(testing::scriptOf("clock 23:59:59.00\nwait 2.5\n"), ".");
    EXPECT_EQ(host.seconds(), 0.0);
    host.waitUntil(1.0);
    EXPECT_EQ(host.seconds(), 1.0);
    const TimeOfDay t = host.timeOfDay();  // past midnight
    EXPECT_EQ(t.hours, 0);
    EXPECT_EQ(t.seconds, 0);
    EXPECT_THROW(host.waitUntil(10.0), HeadlessStop);  // the script ends at 2.5 s
    EXPECT_EQ(host.seconds(), 2.5);
}

// The menu prints its cursor after its first poll: idle lets it make that pass, at
// the same instant, before the checks look.
TEST(HeadlessRun, IdleSeesTheScreenAPlayerSees) {
    testing::TestMachine tm(
        "idle\nexpect 7 13 \u263B Play the game\n"
        "key Up\nidle\nexpect 15 13 \u263B Quit\nexpect 7 13   Play the game\n");
    GameState game;
    try {
        runMainMenu(tm.machine, game);
        FAIL() << "the menu returned";
    } catch (const HeadlessStop& stop) {
        EXPECT_EQ(stop.status, 0) << stop.message;
    }
    EXPECT_EQ(tm.host.seconds(), 0.0);
}

TEST(HeadlessRun, IdleGivesUpOnAScreenThatNeverSettles) {
    testing::TestMachine tm("idle\n");
    setScreenMode(tm.machine.display, 13);
    uint8_t color = 0;
    try {
        for (;;) {
            tm.machine.display.pixel(0, 0) = ++color;
            tm.machine.host.idleForKey();
        }
    } catch (const HeadlessStop& stop) {
        EXPECT_EQ(stop.status, 2);
        EXPECT_EQ(
            stop.message,
            "script line 1: idle: the screen still changes after 10000 passes without a wait");
    }
    EXPECT_EQ(tm.host.seconds(), 0.0);
}

}  // namespace
}  // namespace vq
