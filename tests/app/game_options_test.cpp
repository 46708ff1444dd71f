/*
 * Runs whole command lines inside the test process and checks how they are refused, by exit status
 * and by what reaches standard error. The first test walks a table of misused options, for the
 * game and for its tools, and looks for a telling part of each complaint together with the hint to
 * --help. The second gives paths that cannot be read as a script and compares the complete
 * message. Both follow one order: start the capture, run, take the captured text, then check it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/command_line.hpp"

namespace vq {
namespace {

// One command line and a part of the message it must produce. The arguments leave out the
// program's name, so the first is an option or a tool's word; there must be at least one, since a
// failed status check prints it.
struct BadOptions {
    std::vector<std::string> args;
    std::string named;  // what the one-line complaint must name
};

// Each of these is refused before any window opens or any script runs: status 2,
// a line naming the fault and the hint to --help.
TEST(GameOptions, MisusedOptionsAreRefusedWithAHint) {
    const BadOptions cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--\xc2\x9b" + std::string(100, 'x')},
         "unknown option '--\\u009b" + std::string(60, 'x') + "...'"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "1.5"}, "--scale"},
        {{"--scale"}, "--scale"},
        {{"--pace", "-1"}, "--pace"},
        {{"--pace", "fast"}, "--pace"},
        {{"--script", "x.vqs"}, "--script needs --headless"},
        {{"--headless"}, "--headless needs --script"},
        {{"--headless", "--script", "x.vqs", "--integer-scale"},
         "--integer-scale is for the window"},
        {{"--scale", "2", "--out", "shots"}, "--out is for --headless"},
        {{"--wav", "x.wav"}, "--tone-log and --wav need --headless"},
        {{"--level", "6"}, "--level needs a level from 1 to 5"},
        {{"--steps", "0.5"}, "--steps needs a number from 1 to 255"},
        {{"--sound", "yes"}, "--sound needs on or off"},
        {{"--sound"}, "--sound needs on or off"},
        {{"--replay", "d.vqd", "--level", "2"}, "--level is set by the demo being replayed"},
        {{"--headless", "--replay", "d.vqd", "--pace", "0"}, "--pace is set by the demo"},
        {{"--replay", "d.vqd", "--record", "e.vqd"}, "--record cannot go with --replay"},
        {{"--headless", "--replay", "d.vqd", "--script", "x.vqs"}, "--replay takes no --script"},
        {{"--headless", "--script", "x.vqs", "--shot-every", "1"}, "--shot-every needs --replay"},
        {{"--headless", "--replay", "d.vqd", "--shot-every", "0"}, "--shot-every needs seconds"},
        {{"--headless", "--replay", "d.vqd", "--shot-every", "1e-19"},
         "--shot-every needs seconds from 0.001 to 4294967296"},
        {{"--headless", "--replay", "d.vqd", "--shot-every", "1e-300"},
         "--shot-every needs seconds"},
        {{"--headless", "--replay", "d.vqd", "--shot-every", "1e300"},
         "--shot-every needs seconds"},
        {{"--replay", "d.vqd", "--shot-every", "1"}, "--shot-every is for --headless"},
        {{"--clock", "25:00:00.00"}, "--clock needs a time of day HH:MM:SS.cc"},
        {{"--clock"}, "--clock needs a time of day"},
        {{"--headless", "--script", "x.vqs", "--clock", "10:00:00.00"},
         "--clock is for the window"},
        {{"--replay", "d.vqd", "--clock", "10:00:00.00"}, "--clock is set by the demo"},
        {{"--replay", "d.vqd", "--skip-credits"}, "--skip-credits is set by the demo"},
        {{"--replay-exit"}, "--replay-exit needs --replay"},
        {{"--continue", "--level", "2"}, "--level is set by the run being continued"},
        {{"--continue", "--skip-credits"}, "--skip-credits is set by the run being continued"},
        {{"--continue", "--replay", "d.vqd"}, "--continue cannot go with --replay"},
        {{"--continue", "--no-journal"}, "--continue goes on from the journal"},
        {{"--headless", "--script", "x.vqs", "--no-journal"}, "--no-journal is for the window"},
        {{"--headless", "--replay", "d.vqd", "--replay-exit"}, "--replay-exit is for the window"},
        {{"--record"}, "--record needs a file"},
        {{"--headless", "--script", "a.vqs", "--record", ""}, "--record needs a file"},
        {{"--headless", "--replay", ""}, "--replay needs a demo file"},
        // A file written at the end of the run is checked before it starts.
        {{"--headless", "--script", "a.vqs", "--record", "/no-such-folder/run.vqd"},
         "--record /no-such-folder/run.vqd cannot be written: /no-such-folder is not a folder"},
        {{"--headless", "--script", "a.vqs", "--record", "/tmp"}, "--record /tmp is a folder"},
        {{"--headless", "--script", "a.vqs", "--tone-log", "/dev/null/t.log"},
         "--tone-log /dev/null/t.log cannot be written: /dev/null is not a folder"},
        {{"--headless", "--script", "a.vqs", "--wav", "/tmp"}, "--wav /tmp is a folder"},
        // A second value would win silently; a bad --out is found before the run.
        {{"--headless", "--level", "1", "--level", "2"}, "--level is given twice"},
        {{"--headless", "--script", "a.vqs", "--script=b.vqs"}, "--script is given twice"},
        {{"--fullscreen", "--fullscreen"}, "--fullscreen is given twice"},
        {{"--headless", "--script", "a.vqs", "--out", ""}, "--out needs a folder"},
        {{"--headless", "--script", "a.vqs", "--out", "/dev/null"},
         "--out /dev/null is not a folder"},
        {{"--headless", "--script", "a.vqs", "--out", "/dev/null/shots"},
         "--out /dev/null/shots cannot be made: /dev/null is not a folder"},
        {{"--version", "extra"}, "--version takes no other argument"},
        {{"--help", "--scale", "2"}, "--help takes no other argument"},
        // The tools refuse a repeated option the same way.
        {{"draw", "-o", "a.png", "-o", "b.png", "R10"}, "vardenquest draw: -o is given twice"},
        {{"picture", "credits-logo", "--zoom", "2", "--zoom", "3"},
         "vardenquest picture: --zoom is given twice"},
        {{"tune", "--wav", "a.wav", "--wav", "b.wav", "C"},
         "vardenquest tune: --wav is given twice"},
        {{"verify"}, "vardenquest verify: no demo file given"},
        {{"verify", "--json", "--json", "d.vqd"}, "vardenquest verify: --json is given twice"},
        {{"verify", "--jobs", "0", "d.vqd"}, "--jobs needs a whole number from 1 to 1024"},
        {{"verify", "--jobs", "2x", "d.vqd"}, "--jobs needs a whole number"},
        {{"verify", "--jobs"}, "--jobs needs a whole number"},
        {{"verify", "--fast", "d.vqd"}, "vardenquest verify: unknown option '--fast'"},
        // An option of any length is quoted cut, however it is refused.
        {{"verify", "--" + std::string(100000, 'f'), "d.vqd"},
         "unknown option '--" + std::string(62, 'f') + "...'"},
        {{"picture", "credits-logo", std::string(100000, 'n')},
         "one picture at a time ('credits-logo', '" + std::string(64, 'n') + "...')"},
    };
    for (const BadOptions& c : cases) {
        // Google Test allows one capture of standard error at a time, so each round must take its
        // text back before the next begins.
        testing::internal::CaptureStderr();
        const int status = runCommandLine(c.args);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.args[0];
        // A part is enough here, which leaves the rest of the wording free to change; some rows
        // give only the option's name.
        EXPECT_NE(said.find(c.named), std::string::npos) << said.substr(0, 300);
        EXPECT_NE(said.find("--help' for more information"), std::string::npos)
            << said.substr(0, 300);
        // Holds the whole message to a short length, hint included. The rows with an argument of
        // 100000 characters would break this at once if it were quoted in full, even where the
        // expected part was found. The failure messages above print at most 300 characters for the
        // same kind of output.
        EXPECT_LT(said.size(), 300u);
    }
}

// A script that is not a regular file is refused before the game starts: a folder
// or a device would otherwise run as an empty script.
TEST(GameOptions, OnlyARegularFileIsReadAsAScript) {
    // Each row fails at a different point. A folder and a device are told by their type. On Linux
    // /proc/self/mem counts as a regular file and can be opened, but reading from its start fails
    // because nothing is mapped at address 0, so it shows that an error during reading is reported
    // and not taken for the end of the file. The last name is relative and must not exist in the
    // folder the tests run from.
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp", "cannot read /tmp: it is a folder"},
        {"/dev/null", "cannot read /dev/null: not a regular file"},
        {"/proc/self/mem", "cannot read /proc/self/mem: Input/output error"},
        {"no-such-script.vqs", "cannot read no-such-script.vqs: no such file"},
    };
    for (const auto& [path, named] : cases) {
        testing::internal::CaptureStderr();
        // The options themselves are well formed, so the refusal comes from the script's path.
        const int status = runCommandLine({"--headless", "--script", path});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << path;
        // Compared whole, unlike the option faults: one line with the program's name in front, and
        // no hint to --help, since the usage was right.
        EXPECT_EQ(said, "vardenquest: " + named + "\n");
    }
}

}  // namespace
}  // namespace vq
