/*
 * Checks how choices made before the start shape a run. firstScreen writes them into a GameState
 * and names the screen to begin with, and skipAnswered later passes over a question whose answer
 * is already known. The last test goes through the command line instead, with a script that
 * expects the right screens and a tone log that shows whether sound was played.
 */
#include "app/player_choices.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

struct FirstScreenCase {
    PlayerChoices choices;
    Screen screen;
    GameState game;  // what the run starts with
};

// Left alone the choices give the game's own start; each one set changes only
// its own number.
TEST(PlayerChoices, SetTheGameStateAndTheFirstScreen) {
    PlayerChoices level3;
    level3.startLevel = 3;
    PlayerChoices hard;
    // 50.5 is exact in binary, so EXPECT_EQ can compare it, and its fraction shows that the budget
    // is not rounded.
    hard.stepBudget = 50.5f;
    PlayerChoices silent;
    silent.soundOn = false;
    // The four numbers are lives, level, step budget and sound. Starting at a level goes straight
    // to play, so that case must also hand out the 5 lives, which are 0 in the others.
    const FirstScreenCase cases[] = {
        {{}, Screen::OpeningCredits, {0, 0, 185, 1}},
        {level3, Screen::PlayLevel, {5, 3, 185, 1}},
        {hard, Screen::OpeningCredits, {0, 0, 50.5f, 1}},
        {silent, Screen::OpeningCredits, {0, 0, 185, 0}},
    };
    for (const FirstScreenCase& c : cases) {
        GameState game;
        EXPECT_EQ(firstScreen(game, c.choices), c.screen);
        EXPECT_EQ(game.lives, c.game.lives);
        EXPECT_EQ(game.level, c.game.level);
        EXPECT_EQ(game.stepBudget, c.game.stepBudget);
        EXPECT_EQ(game.soundOn, c.game.soundOn);
    }
}

TEST(PlayerChoices, OnlyTheSoundQuestionAnsweredInAdvanceIsSkipped) {
    PlayerChoices silent;
    silent.soundOn = false;
    GameState game;
    // Skipping must also store the answer in the game, since the question's screen will not run to
    // do it.
    EXPECT_EQ(skipAnswered(Screen::SoundQuestion, game, silent), Screen::StoryQuestion);
    EXPECT_EQ(game.soundOn, 0);
    EXPECT_EQ(skipAnswered(Screen::StoryQuestion, game, silent), Screen::StoryQuestion);
    EXPECT_EQ(skipAnswered(Screen::SoundQuestion, game, PlayerChoices{}), Screen::SoundQuestion);
}

class SoundAnsweredInAdvance : public ::testing::TestWithParam<const char*> {};

// From the credits straight to the story question, and the title's tune played
// or not as the answer says.
TEST_P(SoundAnsweredInAdvance, SkipsTheQuestionAndKeepsTheAnswer) {
    // Held as a std::string so that the comparison with "on" below compares text, not pointers.
    const std::string answer = GetParam();
    const testing::ScratchFolder folder;
    const std::string script = folder.file("run.vqs"), log = folder.file("tones");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the run reads it.
    std::ofstream(script) << "idle\n"
                             "expect 1 1 Read the story? y/n\n"
                             "type n\nkey Enter\nidle\n"
                             "expect 5 5 Vardenquest--Menu\n";
    EXPECT_EQ(runCommandLine({"--headless", "--script", script, "--sound", answer, "--tone-log",
                              log, "--pace", "0"}),
              0)
        << "the story question did not come first";
    std::stringstream tones;
    tones << std::ifstream(log).rdbuf();
    // Works both ways: "on" must log a tone, "off" must log none.
    EXPECT_EQ(tones.str().find(" tone ") != std::string::npos, answer == "on") << tones.str();
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SoundAnsweredInAdvance, ::testing::Values("on", "off"));

}  // namespace
}  // namespace vq
