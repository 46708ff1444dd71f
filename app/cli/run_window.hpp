#pragma once

#include <string>

#include "app/player_choices.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// Plays the game in a window, recorded as a demo when given a file; returns the
// exit status (1, with one line on stderr, when there is no display).
int runWindow(const WindowOptions& options, double paceMicroseconds, const PlayerChoices& choices,
              const std::string& recordPath = "");

}  // namespace vq
