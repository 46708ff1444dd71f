#pragma once

#include "app/player_choices.hpp"
#include "platform/sdl/window_options.hpp"

namespace vq {

// Plays the game in a window; returns the exit status (1, with one line on
// stderr, when there is no display).
int runWindow(const WindowOptions& options, double paceMicroseconds, const PlayerChoices& choices);

}  // namespace vq
