/*
 * Checks the five opening cards by the virtual time they take, the keys they leave queued and the
 * state of the random generator afterwards. The total time is added up from each card's busy
 * counts and timer ticks, so a lost or extra pause shows as a difference. Scripted keys then show
 * that a new press shortens a timed pause, while busy pauses run on. The title splash is also
 * tested alone, because its word places come from the generator and must repeat exactly.
 */
#include "frontend/opening_credits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

using testing::TestMachine;

// Every busy pause count and every timed pause of the five cards.
constexpr int kBusyCounts = 3 * 1001 + 7 * 1001      // card 1
                            + 32 * 500               // card 2
                            + 181 * 200 + 201 * 201  // card 3
                            + 3 * 2000               // card 4
                            + 256 * 251 + 74 * 301;  // card 5
// In order: three pauses on card 1, two on card 2 and one on card 4. Cards 3 and 5 have busy
// pauses only.
constexpr int kPauseTicks = 18 + 18 + 36 + 18 + 18 + 36;

// The time for a run in which no key cuts a timed pause short. At 40 microseconds a count it is
// 195141 counts, about 7.81 s, plus 144 ticks, about 7.91 s.
double creditsSeconds(const Machine& m) {
    return kBusyCounts * m.settings.busyPauseMicroseconds * 1e-6 + kPauseTicks * kPauseTickSeconds;
}

TEST(TitleSplash, FirstWordsLandWhereTheUnseededGeneratorPutsThem) {
    RandomGenerator random;
    // The generator's first two draws, 0.7055 and 0.5334, fit 5 + 12u and 5 + 35u rounded to the
    // nearest whole number: 13.47 gives row 13 and 23.67 gives column 24.
    const SplashPlace expected[] = {{13, 24}, {12, 15}, {9, 32}, {5, 32}};
    for (const SplashPlace& e : expected) {
        const SplashPlace place = nextSplashPlace(random);
        EXPECT_EQ(place.row, e.row);
        EXPECT_EQ(place.column, e.column);
    }
}

TEST(TitleSplash, PlacesStayInRowsFiveToSeventeenAndColumnsFiveToForty) {
    RandomGenerator random;
    int tooFarRight = 0;
    for (int c = 0; c <= 255; ++c) {
        const SplashPlace place = nextSplashPlace(random);
        EXPECT_GE(place.row, 5);
        EXPECT_LE(place.row, 17);
        EXPECT_GE(place.column, 5);
        EXPECT_LE(place.column, 40);
        // The word has 12 characters, so column 29 is the last from which it still ends within 40
        // columns. At least one place must lie beyond that, or the move to the next row would
        // never be needed.
        if (place.column > 29) ++tooFarRight;
    }
    EXPECT_GT(tooFarRight, 0);
}

// Words 1 and 2 (colours 1 and 2) seen on the screen while the card runs: the
// second had column 32, so it starts the next row.
TEST(TitleSplash, AWordWithNoRoomStartsTheNextRow) {
    // One word stays for 251 counts, about 10 ms. Looking after 1.5 and 2.5 words lands in the
    // middle of the pauses of words 1 and 2, counted from 0.
    const double word = 251 * 40e-6;
    const std::string script = "wait " + std::to_string(1.5 * word) +
                               "\nexpect 12 15 VARDENQUEST!\n" + "wait " + std::to_string(word) +
                               "\nexpect 10 1 VARDENQUEST!\n" + "wait 100\n";
    TestMachine tm(script);
    showTitleSplashCard(tm.machine);
    EXPECT_EQ(tm.machine.display.printedCharacter(9, 32), 0);
}

TEST(TitleSplash, RedFadeOfTheCreditLines) {
    const std::vector<int> levels = creditFadeLevels();
    ASSERT_EQ(levels.size(), 74u);
    EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + 6),
              (std::vector<int>{63, 62, 61, 60, 60, 59}));
    EXPECT_EQ(std::vector<int>(levels.end() - 4, levels.end()), (std::vector<int>{3, 2, 2, 1}));
    // Neighbouring levels may be equal, as with 60, 60 and 2, 2, so the fade is checked for never
    // rising, not for falling at every step.
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i], levels[i - 1]);
}

TEST(TitleSplash, EndsClearedInModeTwelveWithTheLastRedLevel) {
    TestMachine tm("wait 100\n");
    showTitleSplashCard(tm.machine);
    const DisplayState& d = tm.machine.display;
    EXPECT_EQ(d.mode, 12);
    EXPECT_EQ(d.palette[15], (PaletteEntry{1, 0, 0}));
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) ASSERT_EQ(d.pixel(x, y), 0) << x << "," << y;
}

TEST(OpeningCredits, RunAllCardsAndPausesAndLeaveTheGeneratorAsTheSplashLeftIt) {
    TestMachine tm("wait 100\n");
    GameState game;
    EXPECT_EQ(showOpeningCredits(tm.machine, game), Screen::StartUp);
    EXPECT_NEAR(tm.host.seconds(), creditsSeconds(tm.machine), 1e-6);
    RandomGenerator after512;
    // Each of the 256 words takes two draws, one for the row and one for the column. Equal states
    // show that no other card draws from the generator.
    for (int i = 0; i < 512; ++i) after512.randomUnit();
    EXPECT_EQ(tm.machine.random.state(), after512.state());
    EXPECT_EQ(pollKey(tm.machine), "");
}

// "This is a " takes three busy pauses; the first timed pause follows.
TEST(OpeningCredits, AKeyEndsATimedPauseAndStaysForTheSoundQuestion) {
    TestMachine tm("wait 0.5\nkey x\nwait 100\n");
    GameState game;
    showOpeningCredits(tm.machine, game);
    const double firstPauseStart = 3 * 1001 * 40e-6;
    // The pause starts at about 0.12 s and would last until 1.11 s. The key at 0.5 s saves the
    // remaining 0.61 s, and the later pauses keep their full length although x is still queued.
    const double shortened = firstPauseStart + 18 * kPauseTickSeconds - 0.5;
    EXPECT_NEAR(tm.host.seconds(), creditsSeconds(tm.machine) - shortened, 1e-6);
    EXPECT_EQ(pollKey(tm.machine), "x");
    EXPECT_EQ(pollKey(tm.machine), "");
}

TEST(OpeningCredits, KeysDuringBusyPausesOnlyWaitInTheQueue) {
    // Key a falls in the first busy pauses, which last until 0.12 s. Key b comes at 7.05 s, just
    // after card 3 begins at about 6.97 s.
    TestMachine tm("wait 0.05\nkey a\nwait 7\nkey b\nwait 100\n");  // card 1, then card 3
    GameState game;
    showOpeningCredits(tm.machine, game);
    EXPECT_NEAR(tm.host.seconds(), creditsSeconds(tm.machine), 1e-6);
    EXPECT_EQ(pollKey(tm.machine), "a");
    EXPECT_EQ(pollKey(tm.machine), "b");
}

}  // namespace
}  // namespace vq
