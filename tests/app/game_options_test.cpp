#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/command_line.hpp"

namespace vq {
namespace {

struct BadOptions {
    std::vector<std::string> args;
    std::string named;  // what the one-line complaint must name
};

// Each of these is refused before any window opens or any script runs: status 2,
// a line naming the fault and the hint to --help.
TEST(GameOptions, MisusedOptionsAreRefusedWithAHint) {
    const BadOptions cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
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
        {{"--headless", "--replay", "d.vqd", "--shot-every", "0"}, "--shot-every needs a number"},
        {{"--replay", "d.vqd", "--shot-every", "1"}, "--shot-every is for --headless"},
        {{"--record"}, "--record needs a file"},
    };
    for (const BadOptions& c : cases) {
        testing::internal::CaptureStderr();
        const int status = runCommandLine(c.args);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.args[0];
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_NE(said.find("Try 'vardenquest --help'"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace vq
