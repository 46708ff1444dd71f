#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace vq {

// The window can go from outside without a close request: destroyed (xdotool
// windowclose, a crashed window manager), or the whole connection to the X
// server lost (the window manager's kill, the server gone).
//
// A destroyed window makes every later X request about it fail, and Xlib's
// default answer is a six-line dump and exit status 1; a lost connection makes
// Xlib print a line and call exit() from inside whatever SDL call met it,
// skipping everything the run would still do (writing its demo above all).
// While watched, both are noted instead and the call returns, so the host can
// end the game through its normal clean-up.
void watchForWindowGone(SDL_Window* window);
// Shows the window, made hidden, once watched. SDL_ShowWindow waits for the
// server's MapNotify and for nothing else; a manager that never maps the window
// (openbox, about half the time, for a window made while it starts) left the
// game in that wait for ever, deaf to a stop signal, a close and a destroy.
// Here the wait for the map ends as well on a stop signal, a close request, the
// window destroyed or the connection lost, each left for the host to act on at
// its first look at its events; the game starts only once the window is shown.
void showWatchedWindow(SDL_Window* window);
// The host hands on the window system's own events (SDL_SYSWMEVENT).
void noteWindowSystemEvent(const SDL_SysWMmsg& message);
bool windowIsGone();
bool displayConnectionLost();

// To call just before SDL_DestroyWindow; false when the window must not be
// destroyed at all. Hiding a window it believes mapped, SDL waits for the
// server's UnmapNotify (XIfEvent) with no bound; a window destroyed from
// outside never sends one, and once the connection is lost, before that wait
// or during it, Xlib's reads return at once and the wait spins for ever: a
// session that ends takes the server with it at the moment the game is told to
// stop. So the wait is handed the notice before it starts, and a connection
// lost meanwhile keeps it in the queue: SDL's hide never reads the server.
// With the connection lost before, nothing sent to the server can be answered:
// the window is left to the process's end.
bool readyWindowForDestroy(SDL_Window* window);
// After SDL_DestroyWindow: takes in, while still watching, the failures a
// window destroyed after it was gone has brought (SDL's own shutdown would hand
// them to Xlib's dump).
void settleWindowGone();

}  // namespace vq
