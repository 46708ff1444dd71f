/*
 * Holds the demo format and its replay to exact texts. The format tests hand strings to parseDemo
 * and compare what formatDemo writes back, or the error message with its line. The replay tests
 * play a script through recordedRun, which gets a Demo from a RecordingHost around a headless
 * host, then edit a copy of it. The copy goes through formatDemo and a DemoReader into a second
 * game on a ReplayHost, so an edit has to pass the reader's rules before the game can part from
 * it. Expected line numbers come from lineOf, which counts on the fixed header that formatDemo
 * writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/demo/demo_replay.hpp"
#include "app/demo/run_checkpoints.hpp"
#include "app/run_game.hpp"
#include "display/screen_text.hpp"
#include "platform/demo/demo_file.hpp"
#include "platform/demo/demo_reader.hpp"
#include "platform/demo/recording_host.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/text_lines.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

// The same settings as the first version of the format wrote them, and as the
// game writes them now, each with its check.
const char* const kSettings = "vardenquest demo 1\npace 12.5\nsteps 100.5\nlevel 3\nsound off\n";
const char* const kCheckedSettings =
    "vardenquest demo 2\npace 12.5 85d3419b\nsteps 100.5 d97baffd\nlevel 3 6fe3c62b\n"
    "sound off 04d4410a\ncredits shown 25322777\n";

// A text that parses gives an empty string, so a case that should fail but is accepted shows up as
// a mismatch with its expected message.
std::string demoError(const std::string& text) {
    std::string error;
    return parseDemo(text, error) ? "" : error;
}

// The round trip is compared byte for byte, which works because times are hexadecimal floats: they
// carry the double's exact bits, where a short decimal might round.
TEST(DemoFile, EveryLineReadsBackAsWritten) {
    // Call numbers and times may stay equal from line to line but not fall: three keys share call
    // 4, and the calls run 0, 4, 5, 9. A clock line may leave out READS, as the second one does.
    const std::string events =
        "clock 0 0x0p+0 3\n"
        "time 0 23:59:59.99\n"
        "key 4 0x1.47ae147ae147bp-7 Up\n"
        "key 4 0x1.47ae147ae147bp-7 none\n"
        "key 4 0x1.47ae147ae147bp-7 0x84/0x28\n"
        "key 5 0x1.47ae147ae147bp-7 Ctrl+Break\n"
        "shot 5 menu-2\n"
        "clock 5 0x1.0000000000001p+3\n"
        "exit 9 0x1.0000000000001p+3 1\n";
    // Version 2 asks for no checkpoints, so these nine events make a complete demo with only the
    // exit line at the end.
    const std::string text = kCheckedSettings + events;
    std::string error;
    const auto demo = parseDemo(text, error);
    ASSERT_TRUE(demo) << error;
    EXPECT_EQ(formatDemo(*demo), text);
    // A demo of the first version reads the same, and is written in its own.
    const auto old = parseDemo(kSettings + events, error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->settings.stepBudget, demo->settings.stepBudget);
    EXPECT_EQ(old->events.size(), demo->events.size());
    // The old text had no credits line. Writing it back adds one with the default value and
    // without a check, since version 1 has none, so the output is one line longer than what was
    // read.
    EXPECT_EQ(formatDemo(*old), kSettings + std::string("credits shown\n") + events);
    // Version 3 holds checkpoints, the last just before the end.
    std::string withCheckpoints = text;
    // Only the version digit changes, so the checks of the settings hold for version 3 as well.
    withCheckpoints.replace(withCheckpoints.find("demo 2"), 6, "demo 3");
    // This line becomes event 0. It takes call 0 from the clock line it precedes, so the calls do
    // not run backwards.
    withCheckpoints.insert(withCheckpoints.find("clock 0 "), "check 0 0123456789abcdef 89abcdef\n");
    // A version 3 demo must have its last checkpoint directly before its end. With nine events and
    // two checkpoints there are eleven, which puts this one at index 9 and the exit at 10. Its
    // state 00000001 also shows that leading zeros survive the writing.
    withCheckpoints.insert(withCheckpoints.find("exit 9 "), "check 9 fedcba9876543210 00000001\n");
    const auto checked = parseDemo(withCheckpoints, error);
    ASSERT_TRUE(checked) << error;
    EXPECT_EQ(formatDemo(*checked), withCheckpoints);
    ASSERT_EQ(checked->events.size(), 11u);
    EXPECT_EQ(checked->events[0].checkpoint, (Checkpoint{0x0123456789abcdef, 0x89abcdef}));
    EXPECT_EQ(checked->events[9].checkpoint, (Checkpoint{0xfedcba9876543210, 1}));
    EXPECT_EQ(demo->settings.paceMicroseconds, 12.5);
    EXPECT_EQ(demo->settings.stepBudget, 100.5);
    EXPECT_EQ(demo->settings.startLevel, 3);
    EXPECT_EQ(demo->settings.soundOn, std::optional<bool>(false));
    const auto& e = demo->events;
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].reads, 3u);
    EXPECT_EQ(e[1].time.hundredths, 99);
    EXPECT_EQ(e[2].seconds, 0.01);               // exactly the double the game read
    EXPECT_EQ(e[2].key, (Keystroke{0xE0, 72}));  // the grey Up
    EXPECT_FALSE(e[3].key.has_value());
    // A key without a name is written as 0xCC/0xSS, and the two numbers come back in that order in
    // the Keystroke.
    EXPECT_EQ(e[4].key, (Keystroke{0x84, 0x28}));
    // The text 0x1.0000000000001p+3 is 8 plus 2^-49, the very next double after 8. A reader that
    // lost the last bit would give 8.0 here.
    EXPECT_EQ(e[7].seconds, std::nextafter(8.0, 9.0));
    EXPECT_EQ(e[8].status, 1);
}

TEST(DemoFile, ADemoThatDoesNotFitNamesItsLine) {
    const std::string s = kSettings;    // lines 1 to 5
    std::string s3 = kCheckedSettings;  // lines 1 to 6
    s3.replace(s3.find("demo 2"), 6, "demo 3");
    const std::pair<std::string, std::string> cases[] = {
        {"", "demo line 1: not a demo: the file is empty"},
        {"wait 1\n", "demo line 1: not a demo: the first line must be \"vardenquest demo 3\""},
        {"# a demo\n\n# of nothing\n",
         "demo line 4: not a demo: the file holds only blank and # lines"},
        {"vardenquest demo 4\n",
         "demo line 1: demo version \"4\" is not one this game reads (it reads versions 1 to 3)"},
        // Checkpoints came with version 3, which ends with one.
        {s + "check 0 0123456789abcdef 89abcdef\n", "demo line 6: unknown line \"check\""},
        {s3 + "check 0 0123456789ABCDEF 89abcdef\nstop 0 0x0p+0\n",
         "demo line 7: a checkpoint is 16 and 8 hexadecimal digits (check CALL SCREEN STATE)"},
        {s3 + "check 0 0123456789abcdef 089abcdef\nstop 0 0x0p+0\n",
         "demo line 7: a checkpoint is 16 and 8 hexadecimal digits (check CALL SCREEN STATE)"},
        {s3 + "check 0 0123456789abcdef\nstop 0 0x0p+0\n",
         "demo line 7: check takes 3 values (check CALL SCREEN STATE)"},
        {s3 + "check 0 0123456789abcdef 89abcdef\nstop 2 0x0p+0\n",
         "demo line 8: the run's end has no checkpoint before it: a demo of version 3 ends with a "
         "check line and then its end"},
        {s3 + "check 0 0123456789abcdef 89abcdef\nclock 0 0x0p+0\nstop 0 0x0p+0\n",
         "demo line 9: the run's end has no checkpoint before it: a demo of version 3 ends with a "
         "check line and then its end"},
        {s + "clock 0 0x1p+0\nkey 1 0x1p+0 Hyper\n",
         "demo line 7: unknown key \"Hyper\" (a script key name, none, or 0xCC/0xSS)"},
        {s + "jump 3\n", "demo line 6: unknown line \"jump\""},
        {s + "clock 0\n", "demo line 6: clock takes 2 or 3 values (clock CALL TIME [READS])"},
        {s + "key x 0x1p+0 a\n", "demo line 6: CALL must be a whole number (key CALL TIME KEY)"},
        {s + "clock 0 soon\n",
         "demo line 6: TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0 (clock CALL TIME "
         "[READS])"},
        {s + "clock 0 -0x1p+0\n",
         "demo line 6: TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0 (clock CALL TIME "
         "[READS])"},
        {s + "clock 0 0x1p+1\n# a comment\nkey 0 0x1p+0 a\n",
         "demo line 8: time 0x1p+0 comes before 0x1p+1 of line 6: times run backwards"},
        {s + "key 7 0x1p+0 a\nclock 6 0x1p+0\n",
         "demo line 7: host call 6 comes after call 7: calls run backwards"},
        {s + "clock 0 0x1p+0 0\n",
         "demo line 6: READS must be a whole number from 1 to 16777216 (clock CALL TIME [READS])"},
        {s + "time 0 24:00:00.00\n",
         "demo line 6: the time of day must be HH:MM:SS.cc (time CALL HH:MM:SS.cc)"},
        {s + "shot 0 ../up\n", "demo line 6: a shot's name is letters, digits, '.', '-' or '_'"},
        {s + "clock 0 0x0p+0\n",
         "demo line 7: the demo ends without a stop or exit line: it is cut short"},
        {s + "exit 0 0x0p+0 0\nclock 0 0x0p+0\n",
         "demo line 7: nothing may follow the end of the run on line 6"},
        {s + "exit 0 0x0p+0 256\n",
         "demo line 6: STATUS must be a whole number from 0 to 255 (exit CALL TIME STATUS)"},
        {s + "clock 0 0x0p+0\npace 40\n", "demo line 7: pace must come before the run"},
        {s + "level 3\n", "demo line 6: level is given twice"},
        {"vardenquest demo 1\nsound on\nsteps 9\nsound off\n", "demo line 4: sound is given twice"},
        {"vardenquest demo 1\nlevel 6\n",
         "demo line 2: level needs 0 (from the opening credits) or a level from 1 to 5"},
        {"vardenquest demo 1\nsteps 0\n", "demo line 2: steps needs a number from 1 to 255"},
        {"vardenquest demo 1\nsound maybe\n", "demo line 2: sound needs asked, on or off"},
        // Numbers only as the game writes them, so no two texts are one demo.
        {"vardenquest demo 01\n",
         "demo line 1: demo version \"01\" is not one this game reads (it reads versions 1 to 3)"},
        {"vardenquest demo 1\nlevel -0\n",
         "demo line 2: level needs 0 (from the opening credits) or a level from 1 to 5"},
        {s + "exit 0 0x0p+0 -0\n",
         "demo line 6: STATUS must be a whole number from 0 to 255 (exit CALL TIME STATUS)"},
        {s + "clock 007 0x0p+0\n",
         "demo line 6: CALL must be a whole number (clock CALL TIME [READS])"},
        // Lines that would keep a replay polling for ever, or overflow a time.
        {s + "clock 5 0x0p+0\nstop 2147483648 0x1p+0\n",
         "demo line 7: host call 2147483648 is more than 16777216 calls after call 5: the run "
         "never gets there"},
        {s + "key 18446744073709551615 0x1p+0 a\n",
         "demo line 6: host call 18446744073709551615 is more than 16777216 calls after call 0: "
         "the run never gets there"},
        {s + "exit 18446744073709551616 0x1p+0 0\n",
         "demo line 6: CALL must be a whole number (exit CALL TIME STATUS)"},
        {s + "key 100000 0x1p+0 a\n",
         "demo line 6: host call 100000 is more than the 5056 calls the demo's first 79 bytes "
         "allow (64 a byte): no run makes that many host calls between its lines"},
        {s + "clock 0 0x0p+0 16777217\n",
         "demo line 6: READS must be a whole number from 1 to 16777216 (clock CALL TIME [READS])"},
        {s + "exit 9 1e15 0\n",
         "demo line 6: TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0 (exit CALL TIME "
         "STATUS)"},
        // What the line quotes is shown safely and cut short.
        {s + "\x1b[2J\x9b\xc2\x9b\xe2\x82 1\n",
         "demo line 6: unknown line \"\\x1b[2J\\x9b\\u009b\\xe2\\x82\""},
        {s + "key 0 0x1p+0 " + std::string(200, 'k') + "\n",
         "demo line 6: unknown key \"" + std::string(64, 'k') +
             "...\" (a script key name, none, or 0xCC/0xSS)"},
        {s + "# " + std::string(2000, '#') + "\n",
         "demo line 6: the line is longer than 1024 bytes: \"# " + std::string(62, '#') + "...\""},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows all the cases that differ,
    // each with its text.
    for (const auto& [text, error] : cases) EXPECT_EQ(demoError(text), error) << text;
}

// Each setting of a demo carries its check: a setting changed after the run was
// recorded is found at its line, and none may be left out.
TEST(DemoFile, AChangedOrMissingSettingNamesItsLine) {
    const std::string s = kCheckedSettings;  // lines 1 to 6
    // Replaces the first place where from occurs. If it is not there, find gives npos and replace
    // throws std::out_of_range, so a case that no longer matches the settings cannot pass
    // unnoticed. The result is returned by value, a copy made before text goes.
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = s + "clock 0 0x0p+0\nstop 0 0x0p+0\n";
        return text.replace(text.find(from), from.size(), to);
    };
    const std::pair<std::string, std::string> cases[] = {
        {edited("level 3 ", "level 4 "),
         "demo line 4: level 4 is not the setting the run was recorded with: its check does not "
         "match"},
        {edited("pace 12.5 ", "pace 12.50 "),
         "demo line 2: pace 12.50 is not the setting the run was recorded with: its check does not "
         "match"},
        {edited("sound off 04d4410a", "sound on 04d4410a"),
         "demo line 5: sound on is not the setting the run was recorded with: its check does not "
         "match"},
        {edited(" d97baffd", ""), "demo line 3: steps takes a value and its check"},
        {edited("credits shown 25322777\n", ""),
         "demo line 6: the demo has no credits line: a demo of version 2 gives every setting "
         "before the run"},
        {edited("level 3 6fe3c62b\n", "# level 3\n"),
         "demo line 7: the demo has no level line: a demo of version 2 gives every setting before "
         "the run"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(demoError(text), error) << text;
}

// A run of the game from the credits to the main menu and beyond on the
// headless host, recorded.
Demo recordedRun(const std::string& script) {
    HeadlessHost headless(testing::scriptOf(script), ".");
    // The recorder stands outside the try block, so its demo can still be read after a
    // HeadlessStop has unwound the machine and the game.
    RecordingHost recorder(headless, DemoSettings{});
    try {
        Machine machine(recorder);
        GameState game;
        // Declared after the machine and the game it refers to, so it is destroyed before them,
        // also when the run is stopped by an exception.
        const CheckpointFeed checkpoints(recorder, machine, game);
        // Reached only when the game returns by itself. A script that runs out skips noteExit, and
        // the demo then ends in a stop instead of an exit.
        recorder.noteExit(runGame(machine, game));
    } catch (const HeadlessStop&) {
    }
    return recorder.demo();
}

// A status of 2 means the demo and the run did not fit, with the reason in message. If the
// settings already fail, screen stays empty and checkpoints 0, since no game was started.
struct Replayed {
    int status = -1;
    std::string message;
    std::string screen;
    uint64_t checkpoints = 0;
};

// Replays a demo through its text, read as the replay goes.
Replayed replay(const std::string& text) {
    TextLines lines(text, kDemoMaxLineBytes);
    DemoReader reader(lines);
    Replayed r;
    try {
        // The header and settings are read before a machine exists, and a misfit there is thrown.
        // One found later, during the run, comes back in end.parted instead.
        reader.readSettings();
    } catch (const DemoMismatch& m) {
        r.message = m.message;
        r.status = 2;
        return r;
    }
    ReplayHost host(reader);
    Machine machine(host);
    const ReplayEnd end = replayGame(machine, host, reader.settings());
    r.status = end.status;
    r.message = end.parted.value_or("");
    r.screen = screenText(machine.display);
    r.checkpoints = host.checkpointsMatched();
    return r;
}

// Going through the text makes an edited Demo meet the reader's rules, and formatDemo writes new
// checks for whatever settings it holds.
Replayed replay(const Demo& demo) {
    return replay(formatDemo(demo));
}

// The line a recorded demo's event is written on, after the header and five settings.
int lineOf(size_t event) {
    return static_cast<int>(event) + 7;
}

// Plays until the game exits by itself, so the recorded demo ends with a checkpoint and an Exit
// event; tests below rely on those last two.
const char* const kToTheMenu =
    "clock 08:15:00.00\nidle\ntype n\nkey Enter\nidle\ntype n\nkey Enter\nidle\n"
    "key Down\nwait 0.3\nkey Enter\nidle\nkey Esc\nidle\nkey Up\nkey Enter\nend\n";

TEST(DemoReplay, ARecordedRunReplaysToTheSameEnd) {
    const Demo demo = recordedRun(kToTheMenu);
    ASSERT_EQ(demo.events.back().kind, DemoEvent::Kind::Exit);
    const Replayed r = replay(demo);
    EXPECT_EQ(r.status, 0) << r.message;
}

TEST(DemoReplay, ARunThatDoesNotFitTheDemoStopsAtTheLine) {
    const Demo demo = recordedRun(kToTheMenu);
    // Gives the number of events when the kind does not occur, which the two ASSERT_LT checks rule
    // out before the results serve as positions.
    const auto find = [&](DemoEvent::Kind kind) {
        for (size_t i = 0; i < demo.events.size(); ++i)
            if (demo.events[i].kind == kind) return i;
        return demo.events.size();
    };
    const size_t firstKey = find(DemoEvent::Kind::Key);
    const size_t seeding = find(DemoEvent::Kind::TimeOfDay);
    ASSERT_LT(firstKey, demo.events.size());
    ASSERT_LT(seeding, demo.events.size());

    // A clock read the run does not make.
    Demo extraRead = demo;
    // A copy of the key event keeps its call and time, so the inserted line breaks no rule of
    // order and the reader accepts it. Only the run itself can show that the read is not made.
    DemoEvent read = extraRead.events[firstKey];
    read.kind = DemoEvent::Kind::Clock;
    extraRead.events.insert(extraRead.events.begin() + firstKey, read);
    Replayed r = replay(extraRead);
    EXPECT_EQ(r.status, 2);
    const std::string at = "demo line " + std::to_string(lineOf(firstKey)) + ": ";
    // rfind from position 0 compared with 0 tests that the message starts this way. The host call
    // numbers are left out because they depend on the run.
    EXPECT_EQ(r.message.rfind(at + "expected a clock read after host call ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find("but the run went on to host call"), std::string::npos) << r.message;

    // A read of the time of day the demo does not have.
    Demo noSeed = demo;
    // The event after the erased one moves up to its line, so the misfit is still reported at
    // lineOf(seeding).
    noSeed.events.erase(noSeed.events.begin() + seeding);
    r = replay(noSeed);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message.rfind("demo line " + std::to_string(lineOf(seeding)) + ": expected ", 0),
              0u)
        << r.message;
    EXPECT_NE(r.message.find("but the run read the time of day"), std::string::npos) << r.message;

    // Keys the demo lost: the game waits on, past the end it recorded, and is
    // still at the menu when it gets to its last checkpoint.
    Demo lostKeys = demo;
    // The last two events, checkpoint and exit, must stay, or the demo would be refused for its
    // form. With all between gone, the checkpoint stands on the line of the first key.
    lostKeys.events.erase(lostKeys.events.begin() + firstKey, lostKeys.events.end() - 2);
    r = replay(lostKeys);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "demo line " + std::to_string(lineOf(firstKey)) +
                             ": the screen differs from the one recorded");
}

TEST(DemoReplay, AStoppedRunReplaysToTheStop) {
    // The script runs out at the menu: the run is stopped from outside.
    const Demo demo =
        recordedRun("idle\ntype n\nkey Enter\nidle\ntype n\nkey Enter\nidle\nkey Down\nidle\n");
    ASSERT_EQ(demo.events.back().kind, DemoEvent::Kind::Stop);
    const Replayed r = replay(demo);
    EXPECT_EQ(r.status, 0) << r.message;
    // Status 0 tells only that the run did not part from the demo. The text on the replaying
    // machine's screen shows where it had got to when the stop came.
    EXPECT_NE(r.screen.find("\u263B See the instructions"), std::string::npos) << r.screen;
}

// The recorder checks the run's start, each level's start and end, and its end;
// a replay that reaches a checkpoint in another state stops at its line.
TEST(DemoReplay, ACheckpointReachedInAnotherStateStopsTheReplayThere) {
    const Demo demo = recordedRun(kToTheMenu);
    std::vector<size_t> checks;
    for (size_t i = 0; i < demo.events.size(); ++i)
        if (demo.events[i].kind == DemoEvent::Kind::Check) checks.push_back(i);
    // With three or more, the one at size / 2 is neither the first nor the last: of three it is
    // index 1.
    ASSERT_GE(checks.size(), 3u);
    EXPECT_EQ(checks.front(), 0u);
    EXPECT_EQ(checks.back(), demo.events.size() - 2);
    const Replayed whole = replay(demo);
    EXPECT_EQ(whole.status, 0) << whole.message;
    // The count shows that the replay compared every checkpoint and passed none over.
    EXPECT_EQ(whole.checkpoints, checks.size());

    const size_t middle = checks[checks.size() / 2];
    const std::string at = "demo line " + std::to_string(lineOf(middle)) + ": ";
    Demo otherScreen = demo;
    // Flipping one bit gives a different value whatever was recorded. Here it is the lowest bit of
    // the screen's 64, below the highest of the state's 32, so even the smallest difference at
    // either end has to be noticed.
    otherScreen.events[middle].checkpoint.screen ^= 1;
    EXPECT_EQ(replay(otherScreen).message, at + "the screen differs from the one recorded");
    Demo otherState = demo;
    otherState.events[middle].checkpoint.state ^= 0x80000000;
    EXPECT_EQ(replay(otherState).message,
              at + "the run's lives, level, steps, random numbers or settings differ from those "
                   "recorded");

    // A setting taken with its check from another demo: its line holds, the
    // first checkpoint does not.
    Demo otherSteps = demo;
    otherSteps.settings.stepBudget = 3;
    const Replayed r = replay(otherSteps);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message.rfind("demo line 7: the run's lives, level, steps", 0), 0u) << r.message;
}

TEST(DemoReplay, CommentsMayStandBeforeTheHeader) {
    const Demo demo = recordedRun(kToTheMenu);
    const Replayed r = replay("# the menu, recorded\n\n" + formatDemo(demo));
    EXPECT_EQ(r.status, 0) << r.message;
}

}  // namespace
}  // namespace vq
