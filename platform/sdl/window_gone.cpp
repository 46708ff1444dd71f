/*
 * Turns X errors about a window that no longer exists into a flag the host can poll, and passes
 * other errors on; without X11 the flag stays false.
 */
#include "platform/sdl/window_gone.hpp"

#include <SDL_syswm.h>

#include <atomic>

namespace vq {

namespace {

std::atomic<bool> gone{false};

#if defined(SDL_VIDEO_DRIVER_X11)
XErrorHandler earlierHandler = nullptr;
Display* watchedDisplay = nullptr;

int noteWindowGone(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        gone = true;
        return 0;
    }
    return earlierHandler ? earlierHandler(display, error) : 0;
}
#endif

}  // namespace

void watchForWindowGone(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        earlierHandler == nullptr) {
        // The saved handler also marks the watch as installed: a second install would make
        // noteWindowGone its own fallback and recurse.
        earlierHandler = XSetErrorHandler(noteWindowGone);
        watchedDisplay = info.info.x11.display;
    }
#else
    (void)window;
#endif
}

bool windowIsGone() {
    return gone;
}

void settleWindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // X errors arrive late, so this round trip brings them in while the connection is still open.
    if (gone && watchedDisplay != nullptr) XSync(watchedDisplay, False);
#endif
}

}  // namespace vq
