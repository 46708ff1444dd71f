#pragma once

#include "game/run_watcher.hpp"

namespace vq {

// Tells the page which screen the player's run goes on to, so that the page
// can say what the screen wants (type the password, then Enter), open the
// phone's keyboard where a line is typed, and see a password refused; and
// passes all it is told on to the watcher the run had (the demo's checkpoints).
class PageWatcher : public RunWatcher {
public:
    explicit PageWatcher(RunWatcher* passedOn) : passedOn_(passedOn) {}
    void screenStarts(Screen screen, const GameState& game) override;
    void tryEnds(const GameState& game, TryEnd end, float stepsWalked) override;

private:
    RunWatcher* passedOn_;
};

// The page's name of a screen: "sound-question", "password", ...
const char* pageScreenName(Screen screen);

}  // namespace vq
