#include "platform/sdl/window_gone.hpp"

#include <SDL_syswm.h>
#include <poll.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <atomic>

#include "platform/stop_signal.hpp"

namespace vq {

namespace {

std::atomic<bool> gone{false};
std::atomic<bool> connectionLost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
XErrorHandler earlierHandler = nullptr;
Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
// The window being taken down: while SDL hides it, the notice its wait ends
// on stays in the queue, the connection lost or not.
Window hidingWindow = 0;

// As the server would send it when the window is unmapped.
void putUnmapNotice(Display* display, Window xwindow) {
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = display;
    unmapped.xunmap.event = xwindow;
    unmapped.xunmap.window = xwindow;
    XPutBackEvent(display, &unmapped);
}

int noteWindowGone(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        gone = true;
        return 0;
    }
    return earlierHandler ? earlierHandler(display, error) : 0;
}

// What the server sent before it went is not acted on: SDL would ask the gone
// server about it (the name of a root window property's atom, a manager that
// is starting sets many) and take the empty answer for one. Only the notice a
// window being hidden waits for is kept.
int noteConnectionLost(Display* display) {
    connectionLost = true;
    XEvent discarded;
    while (XEventsQueued(display, QueuedAlready) > 0) XNextEvent(display, &discarded);
    if (hidingWindow != 0 && display == watchedDisplay) putUnmapNotice(display, hidingWindow);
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

// What the queue holds for the window while it waits to be shown. The
// predicate only looks: every event stays for SDL.
struct OpeningNews {
    Window window = 0;
    Atom protocols = None;
    Atom deleteWindow = None;
    bool mapped = false;
    bool closeAsked = false;
    bool destroyed = false;
};

Bool lookAtOpeningEvent(Display*, XEvent* event, XPointer news) {
    auto& n = *reinterpret_cast<OpeningNews*>(news);
    if (event->xany.window != n.window) return False;
    if (event->type == MapNotify) n.mapped = true;
    if (event->type == DestroyNotify) n.destroyed = true;
    if (event->type == ClientMessage && event->xclient.message_type == n.protocols &&
        static_cast<Atom>(event->xclient.data.l[0]) == n.deleteWindow)
        n.closeAsked = true;
    return False;
}

// As SDL tells it: a manager that follows the desktop's conventions says so on
// the root window.
bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &left, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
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

void showWatchedWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11WindowOf(window, display, xwindow)) {
        SDL_ShowWindow(window);
        return;
    }
    OpeningNews news;
    news.window = xwindow;
    news.protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    news.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const bool managed = windowManagerRuns(display);
    XMapRaised(display, xwindow);
    XFlush(display);
    XEvent unused;
    for (;;) {
        // Reads what the server has sent; the MapNotify itself tells SDL the
        // window is shown when the host next looks at its events.
        XCheckIfEvent(display, &unused, lookAtOpeningEvent, reinterpret_cast<XPointer>(&news));
        if (news.destroyed) gone = true;
        if (news.mapped || news.closeAsked || gone || connectionLost || stopRequested()) break;
        pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0},
                             {stopWakeDescriptor(), POLLIN, 0}};
        // Bounded all the same: what Xlib has read ahead lies in its queue, not on the socket.
        poll(watched, 2, 200);
    }
    // With no manager to give it, the window takes the keyboard as SDL_ShowWindow gives it.
    if (news.mapped && !managed && !gone && !connectionLost) SDL_SetWindowInputFocus(window);
#else
    SDL_ShowWindow(window);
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
    // A window SDL never saw shown is not hidden, and nothing is waited for.
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0 &&
        x11WindowOf(window, display, xwindow) && display == watchedDisplay) {
        putUnmapNotice(display, xwindow);
        hidingWindow = xwindow;
    }
#else
    (void)window;
#endif
    return true;
}

void settleWindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The notice is left unread when the window was no longer mapped; it names
    // a window that is gone now, and SDL passes it by.
    hidingWindow = 0;
    if (gone && !connectionLost && watchedDisplay != nullptr) XSync(watchedDisplay, False);
#endif
}

}  // namespace vq
