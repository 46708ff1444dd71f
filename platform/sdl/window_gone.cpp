#include "platform/sdl/window_gone.hpp"

#include <SDL_syswm.h>

#include <atomic>

namespace vq {

namespace {

std::atomic<bool> gone{false};
std::atomic<bool> connectionLost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
XErrorHandler earlierHandler = nullptr;
Display* watchedDisplay = nullptr;
Window watchedWindow = 0;

int noteWindowGone(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        gone = true;
        return 0;
    }
    return earlierHandler ? earlierHandler(display, error) : 0;
}

int noteConnectionLost(Display*) {
    connectionLost = true;
    return 0;
}

// Returning, instead of Xlib's exit(): the display is marked dead and every
// later call on it returns at once.
void carryOnAfterConnectionLost(Display*, void*) {
    connectionLost = true;
}

bool x11WindowOf(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}
#endif

}  // namespace

void watchForWindowGone(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (earlierHandler == nullptr && x11WindowOf(window, display, xwindow)) {
        earlierHandler = XSetErrorHandler(noteWindowGone);
        XSetIOErrorHandler(noteConnectionLost);
        XSetIOErrorExitHandler(display, carryOnAfterConnectionLost, nullptr);
        watchedDisplay = display;
        watchedWindow = xwindow;
        // The window's own end is seen at once, not only at the next request
        // about it, which a game waiting for a key may not make for a long time.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
#else
    (void)window;
#endif
}

void noteWindowSystemEvent(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
        message.msg.x11.event.xdestroywindow.window == watchedWindow)
        gone = true;
#else
    (void)message;
#endif
}

bool windowIsGone() {
    return gone;
}

bool displayConnectionLost() {
    return connectionLost;
}

bool readyWindowForDestroy(SDL_Window* window) {
    if (connectionLost) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (gone && x11WindowOf(window, display, xwindow)) {
        XEvent unmapped{};
        unmapped.xunmap.type = UnmapNotify;
        unmapped.xunmap.display = display;
        unmapped.xunmap.event = xwindow;
        unmapped.xunmap.window = xwindow;
        XPutBackEvent(display, &unmapped);
    }
#else
    (void)window;
#endif
    return true;
}

void settleWindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (gone && !connectionLost && watchedDisplay != nullptr) XSync(watchedDisplay, False);
#endif
}

}  // namespace vq
