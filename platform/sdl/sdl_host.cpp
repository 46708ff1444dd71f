#include "platform/sdl/sdl_host.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>
#include <vector>

#include "base/fatal_error.hpp"
#include "display/cp437.hpp"
#include "platform/pc_keyboard.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/sdl/window_gone.hpp"
#include "platform/stop_signal.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::unique_ptr<Host> openWindowHost(const WindowOptions& options, std::string& error) {
    auto host = std::make_unique<SdlHost>(options);
    if (!host->start(error)) return nullptr;
    return host;
}

bool windowInThisProgram() {
    return true;
}

// SDL_Quit closes SDL's connections to the X server with a round trip each:
// the game's own, watched (platform/sdl/window_gone.hpp), and a second one SDL
// keeps to wake its event wait, which the game cannot reach. When the desktop
// session ends, the server can go at any moment of the clean-up; met on that
// second connection, Xlib ends the game there with status 1 and no word, the
// run's own ending never said. So on X11 the video is left to the process's
// end, moments later, and the server frees what the game had with the
// connection; the gamepads are closed as everywhere.
SdlSession::~SdlSession() {
    if (!started) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11")
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    else
        SDL_Quit();
}

SdlHost::SdlHost(const WindowOptions& options) : WindowHostBase(options, sdlSpeaker()) {}

bool SdlHost::start(std::string& error) {
    const auto noDisplay = [&](const std::string& why) {
        error = "no display to open the window on" + (why.empty() ? "" : " (" + why + ")") +
                "; to play without one: vardenquest --headless --script FILE";
        return false;
    };
    // Left to itself SDL tries every window system it knows, some of which
    // complain on stderr, and then quietly falls back to drawing nowhere: so
    // only those the environment names are tried.
    if (!isSet("SDL_VIDEODRIVER")) {
        const bool x11 = isSet("DISPLAY"), wayland = isSet("WAYLAND_DISPLAY");
        if (!x11 && !wayland) return noDisplay("");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
    }
    // The window's class, which ties it to its launcher: the desktop file's
    // StartupWMClass under X11, its name (the application's id) under Wayland.
    // Read as SDL starts; a value the player set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "vardenquest", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", VQ_APP_ID, 0);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Stop signals are the program's own (platform/stop_signal.hpp), not SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An X server that goes closes the connection under the game, and Xlib's
    // next write to it would end the game at once by SIGPIPE, its demo and
    // settings unwritten: the write fails instead, and the connection is seen lost.
    std::signal(SIGPIPE, SIG_IGN);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return noDisplay(SDL_GetError());
    session_.started = true;
    if (!window_.open(options(), error)) return false;
    setFrameInterval(window_.refreshInterval());
    eventWait_.attach(window_.sdlWindow());
    watchForWindowGone(window_.sdlWindow());
    showWatchedWindow(window_.sdlWindow());
    SDL_StartTextInput();
    // Without gamepads the game plays on: the keyboard is all it needs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "vardenquest: gamepads cannot be used: %s\n", SDL_GetError());
    startSound();
    return true;
}

// What the run keeps is written before the window is taken down, which may not
// finish when the display goes at the same moment. The window's place is the
// one SDL last heard of: asked after the connection was lost, it asks nothing.
SdlHost::~SdlHost() {
    stopSound();
    if (options().closing && window_.sdlWindow())
        options().closing(window_.windowedPlace(), window_.isFullscreen());
    sayFrameStats();
}

TimeOfDay SdlHost::localTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(whole);
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                     static_cast<int>(std::clamp<long long>(hundredths, 0, 99))};
}

// --- Events ---------------------------------------------------------------

void SdlHost::handleWindowEvents() {
    // One look at the window system per call; SDL_PollEvent would look again
    // for every event. None once the connection is gone.
    if (!displayConnectionLost()) SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handle(event);
    // A session that ends stops the game and takes the display with it: the
    // stop is what the run ends with, whichever of the two is seen first.
    throwIfStopRequested();
    if (displayConnectionLost()) {
        std::fprintf(stderr, "vardenquest: the connection to the display was lost\n");
        throw ProgramExit{1};
    }
    if (windowIsGone()) {
        std::fprintf(stderr, "vardenquest: the window was closed from outside\n");
        throw ProgramExit{0};
    }
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            throw ProgramExit{0};
        case SDL_SYSWMEVENT:
            noteWindowSystemEvent(*e.syswm.msg);
            window_.noteManagerEvent();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    throw ProgramExit{0};
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusChanged(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusChanged(false);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    window_.noteMovedOrResized();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window_.noteMovedOrResized();
                    redrawWhole();
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                    window_.noteManagerEvent();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    redrawWhole();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redrawWhole();
            break;
        case SDL_KEYDOWN:
            keyPressed(e.key);
            break;
        case SDL_KEYUP:
            keyReleased(static_cast<int32_t>(e.key.keysym.scancode));
            break;
        case SDL_TEXTINPUT:
            textTyped(e.text.text);
            break;
        default:
            if (gamepads_.handle(e)) padKeysChanged(gamepadKeys_.update(gamepads_.state()));
            break;
    }
}

void SdlHost::keyPressed(const SDL_KeyboardEvent& e) {
    const SDL_Scancode code = e.keysym.scancode;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    const WindowKey key = enter                     ? WindowKey::Enter
                          : code == SDL_SCANCODE_F5 ? WindowKey::F5
                                                    : WindowKey::Other;
    if (!keyGoesDown(e.repeat != 0, key, (e.keysym.mod & KMOD_ALT) != 0,
                     (e.keysym.mod & KMOD_CTRL) != 0))
        return;
    pcKeyPressed(pcKeyDown(pcKeyOf(code), pcModifiersOf(e.keysym.mod)), static_cast<int32_t>(code));
}

void SdlHost::textTyped(const char* utf8) {
    if (typingDropped()) return;
    std::vector<char32_t> characters;
    if (!decodeUtf8(utf8, characters)) return;
    for (const char32_t c : characters) typed(c);
}

// --- Frames ---------------------------------------------------------------

void SdlHost::showFrame(const IndexedImage& image, bool whole) {
    window_.show(image, whole);
}

void SdlHost::toggleFullscreen() {
    window_.toggleFullscreen();
}

std::string SdlHost::saveScreenshot(const DisplayState& display, bool blinkOn, std::string& error) {
    return vq::saveScreenshot(display, blinkOn, error);
}

// --- Time -----------------------------------------------------------------

void SdlHost::sleepUntil(double deadline) {
    const double left = deadline - elapsed();
    if (left <= 0) return;
    if (left >= 0.001) {
        // Whole milliseconds, rounded down: the caller looks again and sleeps the rest.
        const int ms = left >= 1e6 ? -1 : static_cast<int>(left * 1000.0);
        // Any call to the window system may have read events off the connection
        // (a present's reply above all): gather them first, or the wait below
        // would sleep on a socket with nothing left to read.
        SDL_PumpEvents();
        eventWait_.wait(ms);  // wakes at once for a key
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

double SdlHost::nextOwnLook(double now) const {
    return gamepads_.any() ? now + kGamepadReadInterval : kNever;
}

}  // namespace vq
