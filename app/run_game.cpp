/*
 * Drives the whole game as a chain of screens: runScreen runs one and returns the next, and
 * runGame repeats this until Exit, whose status is 0. Answers given in advance are applied between
 * screens by skipAnswered. A ProgramExit ends the chain with its own status, and a FatalError is
 * shown on the game's own screen and ends it with 1.
 */
#include "app/run_game.hpp"

#include "app/credits_unseen.hpp"
#include "base/fatal_error.hpp"
#include "display/text_output.hpp"
#include "frontend/ending.hpp"
#include "frontend/menu_screens.hpp"
#include "frontend/opening_credits.hpp"
#include "frontend/start_screens.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"
#include "play/level_play.hpp"
#include "play/out_of_steps.hpp"
#include "play/victory_screens.hpp"

namespace vq {

namespace {

// Mode 13, the generator seeded from the clock, a cleared screen.
Screen startUp(Machine& m) {
    setScreenMode(m.display, 13);
    m.random.seedRandom(timerSeconds(m));
    clearScreen(m.display);
    return Screen::SoundQuestion;
}

}  // namespace

Screen runScreen(Screen screen, Machine& m, GameState& game) {
    switch (screen) {
        case Screen::OpeningCredits:
            return showOpeningCredits(m, game);
        case Screen::StartUp:
            return startUp(m);
        case Screen::SoundQuestion:
            return askSound(m, game);
        case Screen::StoryQuestion:
            return askStory(m, game);
        case Screen::Story:
            return showStory(m, game);
        case Screen::Title:
            return showTitle(m, game);
        case Screen::MainMenu:
            return runMainMenu(m, game);
        case Screen::Instructions:
            return showInstructions(m, game);
        case Screen::Password:
            return enterPassword(m, game);
        case Screen::Difficulty:
            return changeDifficulty(m, game);
        case Screen::PlayLevel:
            return playLevel(m, game);
        case Screen::Victory:
            return showVictory(m, game);
        case Screen::OutOfSteps:
            return showOutOfSteps(m, game);
        case Screen::Ending:
            return runEnding(m, game);
        case Screen::Exit:
            return Screen::Exit;
    }
    return Screen::Exit;
}

int reportFatalError(Machine& m, const FatalError& error) {
    DisplayState& d = m.display;
    if (d.cursorColumn != 1) newLine(d);
    printLine(d, error.message());
    if (!error.where().empty()) printLine(d, "in " + error.where());
    printLine(d, "Hit any key to return to system");
    // A ProgramExit thrown during this wait leaves runGame, because a handler's exceptions are not
    // caught by the handlers beside it; replayGame catches it for that reason.
    waitForAnyKey(m);
    return 1;
}

int runGame(Machine& m, GameState& game, Screen first, const PlayerChoices& choices) {
    try {
        Screen next = first;
        if (first == Screen::OpeningCredits && choices.skipCredits) {
            // The unseen credits bypass the loop below, so the watcher is told of them here.
            if (m.watcher) m.watcher->screenStarts(Screen::OpeningCredits, game);
            next = skipAnswered(runCreditsUnseen(m, game), game, choices);
        }
        for (;;) {
            // Told before the test for Exit, so the watcher hears of the end as well.
            if (m.watcher) m.watcher->screenStarts(next, game);
            if (next == Screen::Exit) return 0;
            // With the sound settled in advance, a SoundQuestion returned by startUp becomes
            // StoryQuestion here, and askSound is not run.
            next = skipAnswered(runScreen(next, m, game), game, choices);
        }
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const FatalError& error) {
        return reportFatalError(m, error);
    }
}

}  // namespace vq
