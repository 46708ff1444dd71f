#pragma once

#include <string>

#include "app/player_choices.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// What a window's run keeps of itself besides the window's settings.
struct RunKeeping {
    std::string recordPath;    // --record: the demo of the run, written at its end
    bool journal = true;       // the journal of the run in the state folder (--no-journal)
    bool continueRun = false;  // --continue: go on with the journal's unfinished run
};

// Plays the game in a window; returns the exit status (1, with one line on
// stderr, when there is no display).
int runWindow(const WindowOptions& options, double paceMicroseconds, const PlayerChoices& choices,
              const RunKeeping& keeping = {});

}  // namespace vq
