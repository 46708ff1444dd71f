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
        // A window run cannot start at a level or with another budget: taking
        // them quietly would be a run other than the one asked for.
        {{"--level", "3"}, "--level is for --headless"},
        {{"--steps=50"}, "--steps is for --headless"},
        {{"--scale", "2", "--out", "shots"}, "--out is for --headless"},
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
