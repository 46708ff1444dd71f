/*
 * Checks the front end's pictures, the password entry, the title and story screens and the two
 * yes/no questions. Pictures are drawn on a bare display and judged by their bounding box and
 * colours. The screens run on a scripted headless machine and are judged by the screen they hand
 * on to, the game state they leave, the cursor row, the tones recorded and the virtual time used.
 * Each case builds its own machine and game state, so no key, text or tone carries over to the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display/display_state.hpp"
#include "frontend/front_pictures.hpp"
#include "frontend/menu_screens.hpp"
#include "frontend/start_screens.hpp"
#include "sound/tone_queue.hpp"
#include "support/pixel_sets.hpp"
#include "support/test_machine.hpp"
#include "support/tone_counts.hpp"

namespace vq {
namespace {

using testing::TestMachine;

// What a picture leaves on the display: the box around it and the colours in it. Black is not
// among the colours, although most of the screen stays black.
struct Extent {
    testing::PixelBox box;
    std::set<int> colors;
};

// Every call draws on a new display in mode 13, so a picture that starts from the current pen
// position begins where the mode change puts the pen.
Extent drawnOnMode13(void (*draw)(DisplayState&)) {
    DisplayState d;
    setScreenMode(d, 13);
    draw(d);
    return {testing::boxOf(d), testing::colorsOf(d)};
}

TEST(FrontPictures, DaggerInTheMenuAndFromThePen) {
    const Extent menu = drawnOnMode13(drawDagger);
    EXPECT_EQ(menu.box.left, 10);
    EXPECT_EQ(menu.box.right, 27);
    EXPECT_EQ(menu.box.top, 22);
    EXPECT_EQ(menu.box.bottom, 52);
    // The brown of colour 6 and the darkest grey 16 are drawn over by the strokes after them.
    EXPECT_EQ(menu.colors, (std::set<int>{18, 19, 20, 21, 186}));

    const Extent centre = drawnOnMode13(drawDaggerFromPen);
    // The same shape moved by 145 across and 55 down: 10 + 145 = 155 and 22 + 55 = 77. Both boxes
    // are 18 pixels wide and 31 high.
    EXPECT_EQ(centre.box.left, 155);
    EXPECT_EQ(centre.box.right, 172);
    EXPECT_EQ(centre.box.top, 77);
    EXPECT_EQ(centre.box.bottom, 107);

    // Only the start differs between the two forms.
    EXPECT_EQ(daggerPicture[0].substr(8), daggerPictureFromPen[0].substr(1));
    for (size_t i = 1; i < daggerPicture.size(); ++i)
        EXPECT_EQ(daggerPicture[i], daggerPictureFromPen[i]);
}

TEST(FrontPictures, EmblemIsAGoldBandAtTheTop) {
    const Extent e = drawnOnMode13(drawEmblem);
    EXPECT_EQ(e.box.left, 105);
    EXPECT_EQ(e.box.right, 125);
    EXPECT_EQ(e.box.top, 0);
    EXPECT_EQ(e.box.bottom, 20);
    EXPECT_EQ(e.colors, (std::set<int>{14, 16, 43, 44}));
    // From (125,15) the strokes run up to (125,5), diagonally to (120,0), left to (110,0), then by
    // (105,5), (105,15), (110,20) and (120,20) back to the start. This closed octagon gives the
    // box 105 to 125 by 0 to 20.
    EXPECT_EQ(emblemPicture[0], "bm125, 15 c 44 u 10 h 5 l 10 g 5 d 10 f 5 r 10 e 5");
    // The middle of the band is open.
    DisplayState d;
    setScreenMode(d, 13);
    drawEmblem(d);
    EXPECT_EQ(d.pixel(115, 10), 0);
}

// The password screen reached from the menu: mode 13, the cursor's colour 8.
struct PasswordRun {
    // The whole visit happens in the constructor. Level 1 and five lives are set first, so a test
    // can tell an accepted word, which changes the level, from a refused one, which leaves it
    // alone. The typed text goes into the script as it stands, with its blanks and quotes.
    explicit PasswordRun(const std::string& typed)
        : tm(std::make_unique<TestMachine>("type " + typed + "\nkey Enter\nwait 600\n")) {
        setScreenMode(tm->machine.display, 13);
        setTextColor(tm->machine.display, 8);
        game.lives = 5;
        game.level = 1;
        next = enterPassword(tm->machine, game);
    }
    std::unique_ptr<TestMachine> tm;
    GameState game;
    Screen next = Screen::Exit;
};

TEST(Password, EveryFormOfTheTableStartsItsLevel) {
    // A word counts in small letters, in capitals or with a first capital, but w5t has just the
    // first two forms. Blanks around the entry and a pair of quotes around the word are dropped
    // before the comparison.
    const struct {
        const char* typed;
        int level;
    } accepted[] = {
        {"mirt", 2},   {"MIRT", 2},      {"Mirt", 2},       {"dravel", 3},    {"DRAVEL", 3},
        {"Dravel", 3}, {"quoribant", 4}, {"QUORIBANT", 4},  {"Quoribant", 4}, {"w5t", 5},
        {"W5T", 5},    {" mirt  ", 2},   {"\"Dravel\"", 3}, {"  \"w5t\"", 5},
    };
    for (const auto& c : accepted) {
        PasswordRun run(c.typed);
        EXPECT_EQ(run.next, Screen::PlayLevel) << c.typed;
        EXPECT_EQ(run.game.level, c.level) << c.typed;
        EXPECT_EQ(run.game.lives, 5) << c.typed;
    }
}

TEST(Password, OtherCaseMixesAndWordsGoBackToTheMenu) {
    // Case is not simply ignored: mixed forms fail, and so does W5t. Blanks inside quotes belong
    // to the word, which is why the quoted " mirt" is refused although the unquoted one with
    // blanks passes.
    for (const char* typed : {"mIRT", "MiRt", "mirT", "W5t", "w5T", "dRAVEL", "DrAvel", "quoriBant",
                              "QUORIBANt", "mirtx", "Password-Mirt", "\" mirt\""}) {
        PasswordRun run(typed);
        EXPECT_EQ(run.next, Screen::MainMenu) << typed;
        EXPECT_EQ(run.game.level, 1) << typed;
    }
}

// The title and the story play their tunes only with sound on; the silent title
// still holds for its whole-note rest.
TEST(TitleAndStory, PlayTheirTunesOnlyWithSoundOn) {
    struct Case {
        const char* name;
        Screen (*show)(Machine&, GameState&);
        const char* script;
        Screen next;
        int modeAfter;
        // The number of entries of kind Tone in the recording when sound is on. With sound off the
        // same run must record none.
        int tonesWithSound;
    };
    const Case cases[] = {
        {"title", showTitle, "wait 600\n", Screen::MainMenu, 13, 32},
        {"story", showStory, "key x\nwait 30\nkey 1\nwait 600\n", Screen::Title, 12, 10},
    };
    for (const Case& c : cases) {
        for (const float soundOn : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(c.name) + (soundOn == 1 ? " on" : " off"));
            TestMachine tm(c.script);
            setScreenMode(tm.machine.display, 13);
            ToneRecording recording;
            tm.machine.tones.record(&recording);
            GameState game;
            game.soundOn = soundOn;
            EXPECT_EQ(c.show(tm.machine, game), c.next);
            // The recording is declared after the machine and so is destroyed before it. Detaching
            // it here keeps the tone queue from holding a pointer to a dead object.
            tm.machine.tones.record(nullptr);
            EXPECT_EQ(tm.machine.display.mode, c.modeAfter);
            EXPECT_EQ(testing::countKind(recording, ToneKind::Tone),
                      soundOn == 1 ? c.tonesWithSound : 0);
        }
    }
    // Silent, the title rests: the busy pauses and one whole-note rest, about 2.06 s.
    TestMachine tm("wait 600\n");
    setScreenMode(tm.machine.display, 13);
    ToneRecording recording;
    tm.machine.tones.record(&recording);
    GameState game;
    game.soundOn = 0;
    showTitle(tm.machine, game);
    tm.machine.tones.record(nullptr);
    EXPECT_EQ(testing::countKind(recording, ToneKind::Rest), 2);
    // Three busy pauses of 700 counts at 40 microseconds take 0.084 s, so about 2.144 s is
    // expected in all.
    EXPECT_NEAR(tm.host.seconds(), 3 * 700 * 40e-6 + 2.06, 0.03);
}

}  // namespace
}  // namespace vq

namespace vq {
namespace {

TEST(Questions, OnlyTheFourLettersAnswer) {
    // Entries that must bring the question back: nothing, whole words, a doubled letter, a digit
    // and an empty pair of quotes.
    const std::initializer_list<const char*> refused = {"", "yes", "Yy", "no", "1", "\"\""};
    for (const char* accepted : {"Y", "y", "N", "n", " y "}) {
        auto refusedThen = std::vector<const char*>(refused);
        refusedThen.push_back(accepted);
        // The second character matters for " y ", where a blank comes first. In the one-letter
        // entries it is the terminating zero, so the read stays inside the string.
        const bool yes = accepted[0] == 'Y' || accepted[0] == 'y' || accepted[1] == 'y';

        std::string script;
        for (const char* entry : refusedThen) {
            // The empty entry gets no type line. It is Enter pressed alone.
            if (*entry) script += std::string("type ") + entry + "\n";
            script += "key Enter\n";
        }
        {
            testing::TestMachine tm(script + "wait 600\n");
            setScreenMode(tm.machine.display, 13);
            GameState game;
            // Sound starts at the opposite of the answer, so the check passes only if the answer
            // really sets it.
            game.soundOn = yes ? 0 : 1;
            EXPECT_EQ(askSound(tm.machine, game), Screen::StoryQuestion) << accepted;
            EXPECT_EQ(game.soundOn, yes ? 1 : 0) << accepted;
            // Every refused entry left its row: the last prompt is on row 7.
            EXPECT_EQ(tm.machine.display.cursorRow, 8) << accepted;
        }
        {
            // The same entries go to the second question on a new machine, since the first run has
            // used up its script.
            testing::TestMachine tm(script + "wait 600\n");
            setScreenMode(tm.machine.display, 13);
            GameState game;
            EXPECT_EQ(askStory(tm.machine, game), yes ? Screen::Story : Screen::Title) << accepted;
            // Cleared for every asking: the question and its answer are on rows 1 and 2.
            EXPECT_EQ(tm.machine.display.cursorRow, 3) << accepted;
        }
    }
}

}  // namespace
}  // namespace vq
