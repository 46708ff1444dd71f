#pragma once

#include <SDL.h>

namespace vq {

// A window destroyed from outside (xdotool windowclose, a crashed window manager)
// makes every later X request about it fail, and Xlib's default answer is a
// six-line dump and exit status 1. While watched, such failures are noted
// instead, so the host can end the game as for a close.
void watchForWindowGone(SDL_Window* window);
bool windowIsGone();
// Takes in, while still watching, the failures a window destroyed after it was
// gone has brought: SDL's own shutdown would hand them to Xlib's dump.
void settleWindowGone();

}  // namespace vq
