/*
 * Small steps shared by the screens: naming them, entering a level, waiting and changing to text
 * mode. The waits block the caller, and go through pollKey or the host instead of reading a clock
 * or keyboard themselves.
 */
#include "app/flow.hpp"

#include "input/key_input.hpp"

namespace vq {

const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::OpeningCredits:
            return "opening credits";
        case Screen::StartUp:
            return "start-up";
        case Screen::SoundQuestion:
            return "sound question";
        case Screen::StoryQuestion:
            return "story question";
        case Screen::Story:
            return "story";
        case Screen::Title:
            return "title";
        case Screen::MainMenu:
            return "main menu";
        case Screen::Instructions:
            return "instructions";
        case Screen::Password:
            return "password";
        case Screen::Difficulty:
            return "difficulty";
        case Screen::PlayLevel:
            return "level play";
        case Screen::Victory:
            return "victory";
        case Screen::OutOfSteps:
            return "out of steps";
        case Screen::Ending:
            return "ending";
        case Screen::Exit:
            return "exit";
    }
    return "?";
}

Screen startLevel(GameState& game, int level) {
    // Only records the level and names the next screen; the level is played when the caller's run
    // loop reaches it.
    game.level = static_cast<float>(level);
    return Screen::PlayLevel;
}

void waitForAnyKey(Machine& m) {
    while (pollKey(m).empty()) {
    }
}

void waitForKeyOne(Machine& m) {
    // Other keys are taken and dropped while waiting.
    while (pollKey(m) != "1") {
    }
}

void busyPause(Machine& m, int count) {
    if (count <= 0) return;
    // One count lasts busyPauseMicroseconds: 1000 counts at 40 make 0.04 seconds. The pump runs
    // once even at a pace of 0, when the loop below has nothing to wait for. That loop repeats in
    // case waitUntil returns early.
    const double end = m.host.seconds() + count * m.settings.busyPauseMicroseconds * 1e-6;
    m.host.pump();
    while (m.host.seconds() < end) m.host.waitUntil(end);
}

void enterTextMode(Machine& m) {
    setScreenMode(m.display, 2);
    setScreenMode(m.display, 0);
}

}  // namespace vq
