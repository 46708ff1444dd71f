#pragma once

#include "game/run_watcher.hpp"

namespace vq {

// Tells the page which screen the player's run goes on to, so that the page
// can say what the screen wants (type the password, then Enter), open the
// phone's keyboard where a line is typed, and see a password refused.
class PageWatcher : public RunWatcher {
public:
    void screenStarts(Screen screen, const GameState& game) override;
    void tryEnds(const GameState&, TryEnd, float) override {}
};

// The page's name of a screen: "sound-question", "password", ...
const char* pageScreenName(Screen screen);

}  // namespace vq
