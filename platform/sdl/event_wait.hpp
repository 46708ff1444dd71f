#pragma once

#include <SDL.h>

namespace vq {

// Sleeps until the window system has something for the game, or a timeout.
// On X11 this is one poll() on the connection: SDL_WaitEventTimeout gathers
// and checks the events three times around its wait, which at a hundred idle
// passes a second is most of the game's CPU while it waits at a menu.
// The same poll wakes for an event another thread gives SDL, and for a device
// appearing under /dev/input, so a gamepad plugged in is opened at once.
class EventWait {
public:
    EventWait() = default;
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;
    ~EventWait();

    void attach(SDL_Window* window);
    // SDL's queue must have been filled (SDL_PumpEvents) just before; -1 waits
    // for an event however long it takes.
    void wait(int milliseconds);

private:
    static int eventPushed(void* self, SDL_Event* event);

    int connection_ = -1;       // the X11 socket, or -1 to let SDL wait
    int pushed_[2] = {-1, -1};  // a pipe written when another thread pushes an event
    int devices_ = -1;          // inotify on /dev/input, or -1
    SDL_threadID mainThread_ = 0;
};

}  // namespace vq
