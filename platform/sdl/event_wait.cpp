/*
 * Blocks the caller on the X11 socket when SDL runs on X11, and in SDL's own timed wait otherwise;
 * attach makes that choice, and wait doesn't report whether anything arrived.
 */
#include "platform/sdl/event_wait.hpp"

#include <SDL_syswm.h>
#include <poll.h>

namespace vq {

void EventWait::attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    connection_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        connection_ = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
}

void EventWait::wait(int milliseconds) {
    // An event already queued has left the socket, so poll could sleep past it.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    if (connection_ < 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
        return;
    }
    // A signal (SIGTERM is SDL's quit) ends the poll early too.
    pollfd connection{connection_, POLLIN, 0};
    poll(&connection, 1, milliseconds);
}

}  // namespace vq
