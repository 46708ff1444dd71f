#include "platform/sdl/event_wait.hpp"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>

#include "platform/stop_signal.hpp"

namespace vq {

namespace {

// Without a descriptor to wake it, a stop is looked for this often.
constexpr int kStopLookMilliseconds = 200;

}  // namespace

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
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    if (stopRequested()) return;
    if (connection_ < 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds < 0
                                          ? kStopLookMilliseconds
                                          : std::min(milliseconds, kStopLookMilliseconds));
        return;
    }
    // A stop signal writes to its descriptor, so it ends the poll as a key does.
    pollfd watched[2] = {{connection_, POLLIN, 0}, {stopWakeDescriptor(), POLLIN, 0}};
    poll(watched, watched[1].fd >= 0 ? 2 : 1, milliseconds);
}

}  // namespace vq
