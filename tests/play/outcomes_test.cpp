/*
 * Plays the screens that follow a level, the wolves and the victories, with scripted keys and
 * checks where the game goes next. A test builds a TestMachine from a script, fills a GameState,
 * brings the display into its starting state with leaveLevelPlay and then calls showOutOfSteps or
 * showVictory. The returned Screen, the level and lives, the host's clock and the display left
 * behind are what gets checked. If the script ends while a screen still waits for a key,
 * HeadlessStop comes out of the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/screen_text.hpp"
#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "play/out_of_steps.hpp"
#include "play/victory_screens.hpp"
#include "sound/tone_queue.hpp"
#include "support/test_machine.hpp"
#include "support/tone_counts.hpp"

namespace vq {
namespace {

// The screen as level play leaves it: mode 12, text colour 10 (the hero's).
void leaveLevelPlay(Machine& m) {
    setScreenMode(m.display, 2);
    setScreenMode(m.display, 12);
    setTextColor(m.display, 10);
}

std::string rowText(const DisplayState& d, int row, int column, int length) {
    std::string s;
    for (int c = column; c < column + length; ++c) s += static_cast<char>(gridCharacter(d, row, c));
    return s;
}

TEST(OutOfSteps, WolvesInLevelPlaysGreenThenTheLastLifeEndsOnKeyOne) {
    testing::TestMachine tm(
        "idle\n"
        "expect 5 5 Nice one, Tamko.  You walked so far that you went to\n"
        "expect 6 5 sleep. Unfortunatly, the Old Forest has a\n"
        "expect 7 5 large population of wolves.  They eat you.\n"
        "expect 8 5 <Press 1 to continue>\n"
        "key 2\nkey Enter\nkey 1\nwait 1\n");
    GameState game;
    game.lives = 1;
    game.level = 2;
    leaveLevelPlay(tm.machine);
    // The 2 and the Enter must be passed over, and the 1 ends the message. The loss takes lives
    // from 1 to 0, which makes the result Exit instead of PlayLevel.
    EXPECT_EQ(showOutOfSteps(tm.machine, game), Screen::Exit);
    EXPECT_EQ(game.lives, 0.0f);
    const DisplayState& d = tm.machine.display;
    EXPECT_EQ(d.mode, 12);
    // The "N" of row 5, column 5 is drawn in light green.
    int green = 0;
    // Row 5, column 5 is x 32 to 39 and y 64 to 79. A lower bound is enough here and does not
    // depend on the exact shape of the letter.
    for (int y = 64; y < 80; ++y)
        for (int x = 32; x < 40; ++x) green += d.pixel(x, y) == 10;
    EXPECT_GT(green, 10);
}

TEST(OutOfSteps, WithLivesLeftTheSameLevelIsPlayedAgainOnACleanScreen) {
    testing::TestMachine tm("idle\nkey 1\nwait 1\n");
    GameState game;
    game.lives = 2;
    game.level = 3;
    leaveLevelPlay(tm.machine);
    EXPECT_EQ(showOutOfSteps(tm.machine, game), Screen::PlayLevel);
    EXPECT_EQ(game.lives, 1.0f);
    EXPECT_EQ(game.level, 3.0f);
    EXPECT_EQ(rowText(tm.machine.display, 5, 5, 4), "    ");
}

struct VictoryCase {
    int level;
    std::string script;
    Screen next;
    float nextLevel;
};

// Sound off here: the waits come straight after the picture.
TEST(Victory, EachLevelWaitsForItsOwnKeysAndGoesOn) {
    const VictoryCase cases[] = {
        // Any key leaves the picture, even "1"; the page then waits for a "1" of its own.
        {2,
         "idle\nexpect 5 5 You slew the Dark Rider!!\nkey 1\nidle\n"
         "expect 10 10 <Press 1 to continue...>\nexpect 7 5 Password-Dravel\nkey x\nidle\nkey 1\n"
         "wait 1\n",
         Screen::PlayLevel, 3},
        {3,
         "idle\nexpect 5 5 You slew the Pyrask!!\nkey Enter\nidle\n"
         "expect 7 3 Password-Quoribant\nkey 1\nwait 1\n",
         Screen::PlayLevel, 4},
        // The key that ends the pause stays queued: a "1" passes the page at once.
        {4, "idle\nexpect 15 2 You killed Cothrel!!!\nkey 1\nwait 1\n", Screen::PlayLevel, 5},
        {4,
         "idle\nkey x\nidle\nexpect 2 13 Good job, Tamko.  You managed to beat Cothrel. Now\n"
         "expect 6 13 Password-W5T\nkey 1\nwait 1\n",
         Screen::PlayLevel, 5},
        {5, "idle\nexpect 5 5 You slew the Zombie!!\nkey x\nwait 1\n", Screen::Ending, 5},
    };
    for (const VictoryCase& c : cases) {
        SCOPED_TRACE(c.script);
        testing::TestMachine tm(c.script);
        GameState game;
        game.level = static_cast<float>(c.level);
        game.lives = 3;
        game.soundOn = 0;
        leaveLevelPlay(tm.machine);
        EXPECT_EQ(showVictory(tm.machine, game), c.next);
        EXPECT_EQ(game.level, c.nextLevel);
        EXPECT_EQ(game.lives, 3.0f);
        EXPECT_LT(tm.host.seconds(), 0.5);  // nothing waited but for keys
    }
}

TEST(Victory, PagesAreEightyColumnsInTheirLinesColours) {
    testing::TestMachine tm("idle\nkey x\nidle\nwait 1\n");
    GameState game;
    game.level = 3;
    game.soundOn = 0;
    leaveLevelPlay(tm.machine);
    // The script has no key for the page, so the call cannot return. The display still holds the
    // page when the exception arrives, which lets the checks below read it.
    EXPECT_THROW(showVictory(tm.machine, game), HeadlessStop);  // left waiting on the page
    const DisplayState& d = tm.machine.display;
    EXPECT_EQ(d.mode, 0);
    EXPECT_EQ(d.columns(), 80);
    EXPECT_EQ(d.cell(5, 5).attribute, 14);
    EXPECT_EQ(d.cell(7, 3).attribute, 15);
    EXPECT_EQ(d.cell(10, 10).attribute, 14);
}

TEST(OrcVictory, TheKeyThatEndsThePauseDoesNotStopTheStars) {
    testing::TestMachine tm(
        "idle\nexpect 15 2 YOU KILLED THE ORC!!!\nkey a\nkey b\nidle\nwait 1\n"
        "expect 2 13 Good job, Tamko.  You managed to beat the Orc. But will the\n"
        "expect 6 13 Password-Mirt\nkey y\nwait 1\n");
    GameState game;
    game.level = 1;
    game.soundOn = 0;
    leaveLevelPlay(tm.machine);
    // Both "a" and "b" are typed before the page is up, and neither may end the stars. This
    // differs from the Cothrel victory, where a key typed at the picture carries over to the page.
    EXPECT_EQ(showVictory(tm.machine, game), Screen::PlayLevel);
    EXPECT_EQ(game.level, 2.0f);
    // The stars went round for the whole second and stopped after the "y".
    EXPECT_GT(tm.host.seconds(), 1.0);
    // The limit is about 1.4 seconds. A cycle of five frames runs to its end even with a key
    // waiting, so the stars may go on a little after the "y".
    EXPECT_LT(tm.host.seconds(), 1.0 + 6 * 0.0667);
    EXPECT_TRUE(tm.machine.keyboard.empty());
}

TEST(OrcVictory, StarsAreLightBlueOnTheWhitePage) {
    testing::TestMachine tm("idle\nkey x\nidle\nwait 0.5\n");
    GameState game;
    game.level = 1;
    game.soundOn = 0;
    leaveLevelPlay(tm.machine);
    EXPECT_THROW(showVictory(tm.machine, game), HeadlessStop);
    const DisplayState& d = tm.machine.display;
    EXPECT_EQ(d.cell(2, 13).attribute, 15);
    int stars = 0;
    // One star in five columns makes 80 / 5 = 16 on the top row.
    for (int c = 1; c <= 80; ++c) {
        if (d.cell(1, c).character != '*') continue;
        ++stars;
        EXPECT_EQ(d.cell(1, c).attribute, 9);
    }
    EXPECT_EQ(stars, 16);
}

TEST(VictoryTune, PlaysOnEveryVictoryWithSoundOnAndNeverWithSoundOff) {
    // One script per level, in order. The last is shorter because level 5 has no page after its
    // picture.
    const char* scripts[] = {
        "idle\nkey x\nidle\nkey 1\nwait 1\n",  // orc: the pause, then the stars
        "idle\nkey x\nidle\nkey 1\nwait 1\n", "idle\nkey x\nidle\nkey 1\nwait 1\n",
        "idle\nkey x\nidle\nkey 1\nwait 1\n", "idle\nkey x\nwait 1\n",
    };
    for (int level = 1; level <= 5; ++level) {
        for (const float sound : {1.0f, 0.0f}) {
            SCOPED_TRACE(std::to_string(level) + (sound == 1 ? " on" : " off"));
            testing::TestMachine tm(scripts[level - 1]);
            ToneRecording recording;
            tm.machine.tones.record(&recording);
            GameState game;
            game.level = static_cast<float>(level);
            game.soundOn = sound;
            leaveLevelPlay(tm.machine);
            showVictory(tm.machine, game);
            // The recording is declared after the machine and so is destroyed before it. Detaching
            // it here keeps the machine from holding a pointer to a dead object.
            tm.machine.tones.record(nullptr);
            if (sound == 1) {
                EXPECT_EQ(testing::countKind(recording, ToneKind::Tone), 10);
                EXPECT_EQ(testing::countKind(recording, ToneKind::Rest), 3);
                ASSERT_EQ(recording.returns.size(), 1u);
                // The picture waits only once the tune has all but played.
                EXPECT_GT(tm.host.seconds(), 2.5);
            } else {
                EXPECT_TRUE(recording.entries.empty());
                EXPECT_TRUE(recording.returns.empty());
            }
        }
    }
}

TEST(VictoryTune, AOneTypedDuringTheTunePassesTheCothrelPageAtOnce) {
    // The "1" does not end the pause (it went down before it began), but it is
    // read first once the page is up.
    testing::TestMachine tm("wait 1\nkey 1\nidle\nkey x\nwait 1\n");
    GameState game;
    game.level = 4;
    leaveLevelPlay(tm.machine);
    EXPECT_EQ(showVictory(tm.machine, game), Screen::PlayLevel);
    EXPECT_EQ(game.level, 5.0f);
    // The page took the "1" and returned, so the "x" that ended the pause is still in the queue.
    EXPECT_EQ(pollKey(tm.machine), "x");
}

}  // namespace
}  // namespace vq
