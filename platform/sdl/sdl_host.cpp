#include "platform/sdl/sdl_host.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>
#include <vector>

#include "base/fatal_error.hpp"
#include "display/cp437.hpp"
#include "display/display_state.hpp"
#include "platform/pc_keyboard.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/sdl/window_gone.hpp"
#include "platform/stop_signal.hpp"
#include "platform/time_of_day.hpp"
#include "platform/window_host.hpp"

namespace vq {

namespace {

// No deadline: sleep until the window system has something.
constexpr double kNever = std::numeric_limits<double>::infinity();
// A polling loop gets its turn back this soon.
constexpr double kPollTurn = 0.01;
// A gamepad sends nothing by itself: while one is plugged in it is read this
// often, as a PC reads its keyboard at every timer tick and more.
constexpr double kGamepadLook = 0.01;
// A VGA text page blinks 16 frames on, 16 off, at 70 frames a second.
constexpr double kBlinkHalfPeriod = 16.0 / 70.0;
// Taken as the program is loaded, before main: start-up is timed from here.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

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
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.example.vardenquest", 0);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Stop signals are the program's own (platform/stop_signal.hpp), not SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return noDisplay(SDL_GetError());
    session_.started = true;
    if (!window_.open(options_, error)) return false;
    frameInterval_ = window_.refreshInterval();
    eventWait_.attach(window_.sdlWindow());
    watchForWindowGone(window_.sdlWindow());
    showWatchedWindow(window_.sdlWindow());
    SDL_StartTextInput();
    // Without gamepads the game plays on: the keyboard is all it needs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "vardenquest: gamepads cannot be used: %s\n", SDL_GetError());
    audio_.open(options_.voice);
    updateMute();
    return true;
}

SdlHost::~SdlHost() {
    audio_.close();
    if (options_.closing && window_.sdlWindow() && !displayConnectionLost())
        options_.closing(window_.windowedPlace(), window_.isFullscreen());
    if (options_.frameStats)
        std::fprintf(stderr, "vardenquest: %s\n", frameStats_.summary(elapsed()).c_str());
}

void SdlHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    display_ = &display;
    keyboard_ = &keyboard;
}

void SdlHost::attachTones(const ToneQueue* tones) {
    audio_.play(tones, start_);
}

double SdlHost::seconds() {
    keyLoop_.gameActed();
    return elapsed();
}

double SdlHost::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

TimeOfDay SdlHost::timeOfDay() {
    keyLoop_.gameActed();
    if (options_.fixedClock) return timeOfDayAt(*options_.fixedClock);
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

void SdlHost::handleEvents() {
    throwIfStopRequested();
    // One look at the window system per call; SDL_PollEvent would look again
    // for every event. None once the connection is gone.
    if (!displayConnectionLost()) SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handle(event);
    if (displayConnectionLost()) {
        std::fprintf(stderr, "vardenquest: the connection to the display was lost\n");
        throw ProgramExit{1};
    }
    if (windowIsGone()) {
        std::fprintf(stderr, "vardenquest: the window was closed from outside\n");
        throw ProgramExit{0};
    }
    throwIfStopRequested();
    finishPendingKey();
    if (const auto repeated = repeat_.due(elapsed())) deliver(repeated);
    audio_.keepUp(elapsed());
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            throw ProgramExit{0};
        case SDL_SYSWMEVENT:
            noteWindowSystemEvent(*e.syswm.msg);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    throw ProgramExit{0};
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    updateMute();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    repeat_.stop();
                    updateMute();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    forcePresent_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            forcePresent_ = true;
            break;
        case SDL_KEYDOWN:
            keyPressed(e.key);
            break;
        case SDL_KEYUP:
            repeat_.released(static_cast<int32_t>(e.key.keysym.scancode));
            break;
        case SDL_TEXTINPUT:
            textTyped(e.text.text);
            break;
        default:
            if (gamepads_.handle(e))
                pressPadKeys(gamepadKeys_.update(gamepads_.state()), repeat_, elapsed(),
                             [&](Keystroke stroke) { deliver(stroke); });
            break;
    }
}

bool SdlHost::hostKey(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    if (alt && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER)) {
        window_.toggleFullscreen();
        forcePresent_ = true;
        return true;
    }
    if (ctrl && key.scancode == SDL_SCANCODE_F5) {
        std::string error;
        const std::string path = saveScreenshot(*display_, shownBlinkOn_, error);
        if (path.empty())
            std::fprintf(stderr, "vardenquest: screenshot not saved: %s\n", error.c_str());
        else
            std::fprintf(stderr, "vardenquest: screenshot saved as %s\n", path.c_str());
        return true;
    }
    return false;
}

void SdlHost::keyPressed(const SDL_KeyboardEvent& e) {
    // The window system's own repeat is replaced by the PC's typematic repeat.
    if (e.repeat) {
        dropTyped_ = true;
        return;
    }
    finishPendingKey();
    dropTyped_ = true;
    if (hostKey(e.keysym)) return;

    const SDL_Scancode code = e.keysym.scancode;
    const PcKeyDown down = pcKeyDown(pcKeyOf(code), pcModifiersOf(e.keysym.mod));
    switch (down.kind) {
        case PcKeyDown::Kind::Stroke:
            deliver(down.stroke);
            if (down.repeats)
                repeat_.start(static_cast<int32_t>(code), down.stroke, elapsed());
            else
                repeat_.stop();
            break;
        case PcKeyDown::Kind::NoStroke:
            deliver(std::nullopt);
            repeat_.stop();
            break;
        case PcKeyDown::Kind::TypedCharacter:
            pendingScanCode_ = down.stroke.scanCode;
            pendingKey_ = code;
            dropTyped_ = false;
            break;
    }
}

void SdlHost::textTyped(const char* utf8) {
    if (dropTyped_) return;
    std::vector<char32_t> typed;
    if (!decodeUtf8(utf8, typed)) return;
    for (const char32_t c : typed) {
        const uint8_t character = cp437OfTyped(c);
        if (character == 0) continue;  // nothing in the PC's character set
        const Keystroke stroke{character, pendingScanCode_.value_or(0)};
        deliver(stroke);
        if (pendingScanCode_) repeat_.start(static_cast<int32_t>(pendingKey_), stroke, elapsed());
        pendingScanCode_.reset();
    }
}

// A key that typed nothing (a dead key, say) still went down.
void SdlHost::finishPendingKey() {
    if (!pendingScanCode_) return;
    pendingScanCode_.reset();
    deliver(std::nullopt);
    repeat_.stop();
}

void SdlHost::deliver(std::optional<Keystroke> stroke) {
    keyboard_->keyDown(stroke);
    if (stroke && options_.frameStats) frameStats_.keyDown(elapsed());
}

void SdlHost::updateMute() {
    audio_.setMuted(options_.muteWhenUnfocused && !focused_);
}

// --- Frames ---------------------------------------------------------------

bool SdlHost::presentPending() const {
    return forcePresent_ || display_->version != checkedVersion_;
}

void SdlHost::presentIfDue(bool gameWaits, bool gameHasRun) {
    const double now = elapsed();
    // Looked at once a refresh at most; at once when the game starts to wait or
    // waits again after a key (it may have answered it), so a key shows at once.
    const bool keyCame = keyboard_->keyDownCount() != downsAtCheck_;
    const bool atOnce = forcePresent_ || (gameWaits && (keyCame || startedWaiting_));
    if (!atOnce && now < lastCheck_ + frameInterval_) return;
    lastCheck_ = now;
    if (gameHasRun) downsAtCheck_ = keyboard_->keyDownCount();
    if (gameWaits) startedWaiting_ = false;
    const bool blinkOn = std::fmod(now, 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
    if (!forcePresent_) {
        const bool blinkFlipped = textBlinks_ && blinkOn != shownBlinkOn_;
        if (display_->version == checkedVersion_ && !blinkFlipped) {
            if (gameHasRun) frameStats_.keyChangedNothing();
            return;
        }
        checkedVersion_ = display_->version;
        if (!shown_.differsFrom(*display_, blinkOn)) {
            if (gameHasRun) frameStats_.keyChangedNothing();
            return;
        }
    }
    const double presentStart = elapsed();
    renderIndexed(*display_, image_, blinkOn);
    window_.show(image_, forcePresent_);
    shown_.remember(*display_, blinkOn);
    checkedVersion_ = display_->version;
    textBlinks_ = !display_->isGraphics() && ShownFrame::hasBlinkingCell(*display_);
    shownBlinkOn_ = blinkOn;
    forcePresent_ = false;
    lastPresent_ = elapsed();
    presentCost_ = lastPresent_ - presentStart;
    frameStats_.frameShown(
        lastPresent_,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoaded).count());
    presentedSinceLook_ = true;
}

// --- Time -----------------------------------------------------------------

void SdlHost::pump() {
    handleEvents();
    presentIfDue(false, false);
}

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
        presentedSinceLook_ = false;
        eventWait_.wait(ms);  // wakes at once for a key
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

double SdlHost::nextBlinkFlip(double now) const {
    return (std::floor(now / kBlinkHalfPeriod) + 1) * kBlinkHalfPeriod;
}

void SdlHost::waitUntil(double t) {
    keyLoop_.gameActed();
    startedWaiting_ = true;  // the next wait for a key starts a wait
    const uint64_t downsBefore = keyboard_->keyDownCount();
    for (;;) {
        handleEvents();
        if (keyboard_->keyDownCount() != downsBefore) return;
        // A present that would still run at t would stretch the wait (the
        // credits' short busy pauses by a fifth): it is left to the next look.
        const bool roomToPresent = t - elapsed() > presentCost_;
        if (roomToPresent) presentIfDue(false, true);
        const double now = elapsed();
        if (now >= t) return;
        double deadline = t;
        if (roomToPresent && presentPending())
            deadline = std::min(deadline, std::max(now, lastCheck_ + frameInterval_));
        if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
        if (gamepads_.any()) deadline = std::min(deadline, now + kGamepadLook);
        sleepUntil(std::max(deadline, now + 0.0002));
    }
}

// The host sleeps until something it must do itself (a repeat, a blink, a frame
// held back), a key, or, when the game works between its polls, the game's
// next turn.
void SdlHost::idleForKey() {
    presentIfDue(true, true);
    const double now = elapsed();
    double deadline = kNever;
    if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
    if (gamepads_.any()) deadline = std::min(deadline, now + kGamepadLook);
    if (textBlinks_) deadline = std::min(deadline, nextBlinkFlip(now));
    if (presentPending()) deadline = std::min(deadline, std::max(now, lastCheck_ + frameInterval_));
    if (!keyLoop_.onlyPolling(*display_, *keyboard_))
        deadline = std::min(deadline, now + kPollTurn);
    sleepUntil(deadline);
}

}  // namespace vq
