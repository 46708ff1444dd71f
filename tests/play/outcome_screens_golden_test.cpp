/*
 * Runs the victory and out-of-steps screens on a scripted headless host, which compares the
 * display with a stored image at each match step. A case sets the level, one life and no sound,
 * then takes the display through the mode changes made before an outcome. The script also supplies
 * the keys that move the screens on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "play/out_of_steps.hpp"
#include "play/victory_screens.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

// Golden screens of the outcomes, compared exactly.
const std::string kGoldenFolder =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "golden" / "outcomes").string();

struct GoldenCase {
    float level;
    bool outOfSteps;
    std::string script;
};

TEST(OutcomeScreens, LookAsTheGoldenImages) {
    const GoldenCase cases[] = {
        {1, false,
         "idle\nmatch orc-victory.png\nkey x\nidle\nwait 0.1\nmatch orc-page.png\nkey 1\nwait 1\n"},
        {2, false,
         "idle\nmatch dark-rider-victory.png\nkey x\nidle\nmatch dark-rider-page.png\nkey 1\n"
         "wait 1\n"},
        {3, false,
         "idle\nmatch pyrask-victory.png\nkey x\nidle\nmatch pyrask-page.png\nkey 1\nwait 1\n"},
        {4, false,
         "idle\nmatch cothrel-victory.png\nkey x\nidle\nmatch cothrel-page.png\nkey 1\nwait 1\n"},
        {5, false, "idle\nmatch zombie-victory.png\nkey x\nwait 1\n"},
        {2, true, "idle\nmatch wolves.png\nkey 1\nwait 1\n"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessHost host(testing::scriptOf(c.script), kGoldenFolder, kGoldenFolder);
        Machine machine(host);
        GameState game;
        game.level = c.level;
        game.lives = 1;
        game.soundOn = 0;
        setScreenMode(machine.display, 2);
        setScreenMode(machine.display, 12);
        setTextColor(machine.display, 10);
        // A script that runs out while the screen still waits ends in an exception, so this also
        // checks that the keys given were enough.
        EXPECT_NO_THROW(c.outOfSteps ? showOutOfSteps(machine, game) : showVictory(machine, game));
    }
}

}  // namespace
}  // namespace vq
