/*
 * Puts fixed page names to screens and relays the run's events: a screen's start goes first to the
 * watcher that was there before, then to the page by name, while a try's end goes to that watcher
 * alone.
 */
#include "app/web/page_watcher.hpp"

#include "platform/web/page_bridge.hpp"

namespace vq {

// The names are string literals, so the pointer stays valid after the call.
const char* pageScreenName(Screen screen) {
    switch (screen) {
        case Screen::OpeningCredits:
            return "opening-credits";
        case Screen::StartUp:
            return "start-up";
        case Screen::SoundQuestion:
            return "sound-question";
        case Screen::StoryQuestion:
            return "story-question";
        case Screen::Story:
            return "story";
        case Screen::Title:
            return "title";
        case Screen::MainMenu:
            return "menu";
        case Screen::Instructions:
            return "instructions";
        case Screen::Password:
            return "password";
        case Screen::Difficulty:
            return "difficulty";
        case Screen::PlayLevel:
            return "field";
        case Screen::Victory:
            return "victory";
        case Screen::OutOfSteps:
            return "out-of-steps";
        case Screen::Ending:
            return "ending";
        case Screen::Exit:
            return "exit";
    }
    // Reached only by a value outside the listed cases; without it the function would run off its
    // end.
    return "exit";
}

void PageWatcher::screenStarts(Screen screen, const GameState& game) {
    // Null when the run had no earlier watcher; if that watcher throws, the page is not told of
    // the screen.
    if (passedOn_) passedOn_->screenStarts(screen, game);
    page::screenStarts(pageScreenName(screen));
}

void PageWatcher::tryEnds(const GameState& game, TryEnd end, float stepsWalked) {
    if (passedOn_) passedOn_->tryEnds(game, end, stepsWalked);
}

}  // namespace vq
