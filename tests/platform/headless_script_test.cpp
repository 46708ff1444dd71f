#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/run_game.hpp"
#include "display/text_output.hpp"
#include "frontend/menu_screens.hpp"
#include "frontend/start_screens.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/scratch_folder.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

std::string parseError(const std::string& text) {
    std::string error;
    const auto script = parseScript(text, error);
    return script ? "" : error;
}

TEST(ScriptParsing, MalformedLinesNameTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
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
        // Waits are bounded like idle, so no number can keep a run going for hours.
        {"wait 600.5\n", "script line 1: wait takes at most 600 seconds"},
        {"wait 1e308\n", "script line 1: wait takes at most 600 seconds"},
        {"wait inf\n", "script line 1: wait needs a number of seconds"},
        // A control byte is shown escaped, and the message stays one line.
        {std::string("key a\0b\n", 8), "script line 1: unknown key name 'a\\x00b'"},
        {"idle\n\x1b[2J\n", "script line 2: unknown command '\\x1b[2J'"},
        {"type a\tb\n", "script line 1: type takes printable characters only"},
        // So is a C1 control and a byte of no character; a huge word is cut short.
        {"\xc2\x9b"
         "31m\x9b\n",
         "script line 1: unknown command '\\u009b31m\\x9b'"},
        {std::string(100000, 'w') + "\n",
         "script line 1: unknown command '" + std::string(64, 'w') + "...'"},
        {"key " + std::string(100, 'k') + "\n",
         "script line 1: unknown key name '" + std::string(64, 'k') + "...'"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(parseError(text), error) << text;
}

TEST(ScriptParsing, KeysAndTypedText) {
    std::string error;
    const auto script = parseScript("key Ctrl+C\nkey Alt+x\nkey F11\nkey #\ntype a b\n", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    ASSERT_EQ(c.size(), 5u);  // 4 keys, then the typed text as one command
    EXPECT_EQ(c[0].key.stroke, (Keystroke{3, 46}));
    EXPECT_EQ(c[1].key.stroke, (Keystroke{0, 45}));
    EXPECT_EQ(c[2].key.stroke, (Keystroke{0, 133}));
    EXPECT_EQ(c[3].key.stroke, (Keystroke{'#', 4}));
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Type);
    EXPECT_EQ(c[4].text, "a b");
    const auto shift = parseScript("key Shift\n", error);
    ASSERT_TRUE(shift);
    EXPECT_FALSE(shift->commands[0].key.stroke.has_value());
}

// Holds golden images to comparison for its lifetime, whatever the environment
// says: the cases that test what a failed match reports must not turn into
// rewrites when the suite runs under `make goldens`.
class ComparingGoldensOnly {
public:
    ComparingGoldensOnly() {
        if (const char* value = std::getenv(variable)) saved_ = value;
        unsetenv(variable);
    }
    ~ComparingGoldensOnly() {
        if (saved_) setenv(variable, saved_->c_str(), 1);
    }
    ComparingGoldensOnly(const ComparingGoldensOnly&) = delete;
    ComparingGoldensOnly& operator=(const ComparingGoldensOnly&) = delete;

private:
    static constexpr const char* variable = "VQ_WRITE_GOLDEN";
    std::optional<std::string> saved_;
};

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
    const ComparingGoldensOnly comparing;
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
        {"idle\nexpect 1 2147483647 xx\n", 2,
         "script line 2: expect: the text does not fit the 40x25 grid at row 1, column "
         "2147483647"},
        {"idle\nmatch /tmp\n", 2, "script line 2: match: cannot read /tmp: not a regular file"},
        {"idle\nmatch no-such.png\n", 2,
         "script line 2: match: cannot read no-such.png: no such file"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(runScript(c.script, message), c.status) << c.script;
        EXPECT_EQ(message, c.message) << c.script;
    }
}

// A long wait at a question costs a few passes of the game's key loop, not one
// every 10 ms; the keys typed during it still go down 20 ms apart.
TEST(HeadlessRun, ALongWaitCostsItsEventsNotItsLength) {
    testing::TestMachine tm("idle\nwait 600\ntype yes\nwait 600\n");
    GameState game;
    EXPECT_THROW(runGame(tm.machine, game), HeadlessStop);
    EXPECT_LT(tm.host.keyWaits(), 100u);
    EXPECT_GT(tm.host.seconds(), 1200.04);
}

// The keyboard's buffer loses keys past its 15, as the game's did, and the script
// is told on stderr, once for each line that lost one.
TEST(HeadlessRun, KeysLostToAFullQueueAreToldOnceALine) {
    std::string script = "idle\n";
    for (int i = 0; i < 17; ++i) script += "key Left\n";
    // Each Left beeps at the line's start, so the typed keys come faster than it reads.
    script += "type abcdefghijklmnopqrst\n";
    ::testing::internal::CaptureStderr();
    std::string message;
    runScript(script, message);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "script line 17: a key was lost: the keyboard queue was full (15 keys)\n"
              "script line 18: a key was lost: the keyboard queue was full (15 keys)\n"
              "script line 19: a key was lost: the keyboard queue was full (15 keys)\n");
}

// A PNG of 65 bytes whose header says 30000 x 30000 would take 2.7 GB to decode.
TEST(HeadlessRun, AnImageLargerThanAnyScreenIsRefusedUndecoded) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&](const char* type, const std::string& data) {
        const auto n = static_cast<uint32_t>(data.size());
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(n >> shift);
        const std::string body = type + data;
        png += body;
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(crc >> shift);
    };
    const std::string side("\0\0\x75\x30", 4);  // 30000
    chunk("IHDR", side + side + std::string("\x08\x02\0\0\0", 5));
    chunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8));  // no pixels at all
    chunk("IEND", "");
    const ComparingGoldensOnly comparing;
    const testing::ScratchFolder scratch;
    const std::string path = scratch.file("huge-header.png");
    std::ofstream(path, std::ios::binary) << png;
    std::string message;
    EXPECT_EQ(runScript("idle\nmatch " + path + "\n", message), 2);
    EXPECT_EQ(message, "script line 2: match: cannot read " + path +
                           ": it is 30000x30000, larger than 640x480");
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
            // Every drawing call of the game moves the display's version with its pixels.
            tm.machine.display.pixel(0, 0) = ++color;
            tm.machine.display.touch();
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

// A pass that draws what is already there moves the version, not the screen.
TEST(HeadlessRun, IdleSettlesOnAScreenRedrawnTheSame) {
    testing::TestMachine tm("idle\nexpect 1 1 x\n");
    DisplayState& d = tm.machine.display;
    int passes = 0;
    try {
        for (;; ++passes) {
            clearScreen(d);
            printAt(d, 1, 1, "x");
            tm.machine.host.idleForKey();
        }
    } catch (const HeadlessStop& stop) {
        EXPECT_EQ(stop.status, 0) << stop.message;
    }
    EXPECT_LT(passes, 5);
    EXPECT_EQ(tm.host.seconds(), 0.0);
}

TEST(HeadlessRun, AFixedClockStandsStillWhileTimePasses) {
    HeadlessHost host(testing::scriptOf("clock 10:20:30.45 fixed\nwait 5\n"), ".");
    host.waitUntil(3.0);
    EXPECT_EQ(host.seconds(), 3.0);
    const TimeOfDay t = host.timeOfDay();
    EXPECT_EQ(t.hours, 10);
    EXPECT_EQ(t.minutes, 20);
    EXPECT_EQ(t.seconds, 30);
    EXPECT_EQ(t.hundredths, 45);
    EXPECT_EQ(parseError("clock 10:00:00.00 stopped\n"),
              "script line 1: clock needs a time of day as HH:MM:SS.cc");
}

}  // namespace
}  // namespace vq
