// withhold_windows: a window manager that shows nothing. It takes the screen's
// map requests (SubstructureRedirect on the root window, as any manager does)
// and never grants them, as a manager still starting up can leave a window
// made at that moment. Like a manager setting itself up, it sets properties of
// the root window meanwhile, a few at each request, so a game has their
// notices queued. Prints "ready" once it holds the screen, then the id of each
// window that asked to be shown, once those properties are set.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "withhold_windows: cannot open the display\n");
        return 1;
    }
    // Another manager already holding the screen makes this a BadAccess, which
    // Xlib's own handler reports before ending the program.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            const Atom starting = XInternAtom(display, "_WITHHOLD_WINDOWS_STARTING", False);
            for (long step = 0; step < 20; ++step)
                XChangeProperty(display, root, starting, XA_CARDINAL, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&step), 1);
            XSync(display, False);
            std::printf("0x%lx\n", event.xmaprequest.window);
            std::fflush(stdout);
        }
    }
}
