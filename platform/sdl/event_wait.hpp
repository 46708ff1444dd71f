#pragma once

#include <SDL.h>

namespace vq {

// Sleeps until the window system has something for the game, or a timeout.
// On X11 this is one poll() on the connection: SDL_WaitEventTimeout gathers
// and checks the events three times around its wait, which at a hundred idle
// passes a second is most of the game's CPU while it waits at a menu.
class EventWait {
public:
    void attach(SDL_Window* window);
    // SDL's queue must have been filled (SDL_PumpEvents) just before; -1 waits
    // for an event however long it takes.
    void wait(int milliseconds);

private:
    int connection_ = -1;  // the X11 socket, or -1 to let SDL wait
};

}  // namespace vq
