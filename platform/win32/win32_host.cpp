#include "platform/win32/win32_host.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "base/fatal_error.hpp"
#include "display/cp437.hpp"
#include "display/display_state.hpp"
#include "formats/screenshot_file.hpp"
#include "platform/pc_keyboard.hpp"
#include "platform/stop_signal.hpp"
#include "platform/time_of_day.hpp"
#include "platform/win32/screenshot_folder.hpp"
#include "platform/window_host.hpp"

namespace vq {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kPollTurn = 0.01;
constexpr double kBlinkHalfPeriod = 16.0 / 70.0;
// Taken as the program is loaded, before main: start-up is timed from here.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

// Ctrl+C, Ctrl+Break or closing the console the game was started from: the
// handler runs on a thread of its own, so it asks the window to close and, for
// a console that is going away, waits for the game to have ended cleanly.
std::atomic<HWND> consoleWindow{nullptr};
HANDLE gameEnded = nullptr;

BOOL WINAPI consoleEvent(DWORD event) {
    HWND window = consoleWindow.load();
    if (!window) return FALSE;
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(gameEnded, 4000);  // Windows ends the process 5 s after
    return TRUE;
}

}  // namespace

bool windowInThisProgram() {
    return true;
}

std::unique_ptr<Host> openWindowHost(const WindowOptions& options, std::string& error) {
    auto host = std::make_unique<Win32Host>(options);
    if (!host->start(error)) return nullptr;
    return host;
}

bool Win32Host::start(std::string& error) {
    // Started from the Explorer, the game got a console of its own that nobody
    // reads: it goes, and only the window is left. Started from a console, the
    // messages stay in it.
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
    if (!window_.open(options_, &Win32Host::procedure, this, error)) return false;
    frameInterval_ = window_.refreshInterval();
    gameEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    consoleWindow = window_.handle();
    SetConsoleCtrlHandler(&consoleEvent, TRUE);
    audio_.open(options_.voice);
    updateMute();
    return true;
}

Win32Host::~Win32Host() {
    audio_.close();
    tellClosing();
    consoleWindow = nullptr;
    if (gameEnded) SetEvent(gameEnded);
    if (options_.frameStats)
        std::fprintf(stderr, "vardenquest: %s\n", frameStats_.summary(elapsed()).c_str());
}

void Win32Host::tellClosing() {
    if (closingTold_ || !options_.closing || !IsWindow(window_.handle())) return;
    closingTold_ = true;
    options_.closing(window_.windowedPlace(), window_.isFullscreen());
}

// Windows ends the program once WM_ENDSESSION has been answered, however far
// the game is from its clean-up: the settings and the run's files are written
// before the answer.
void Win32Host::sessionEnds() {
    tellClosing();
    if (options_.sessionEnding) options_.sessionEnding();
}

void Win32Host::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    display_ = &display;
    keyboard_ = &keyboard;
}

void Win32Host::attachTones(const ToneQueue* tones) {
    audio_.play(tones, start_);
}

double Win32Host::seconds() {
    keyLoop_.gameActed();
    return elapsed();
}

double Win32Host::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

TimeOfDay Win32Host::timeOfDay() {
    keyLoop_.gameActed();
    if (options_.fixedClock) return timeOfDayAt(*options_.fixedClock);
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return TimeOfDay{local.wHour, local.wMinute, std::min<int>(local.wSecond, 59),
                     local.wMilliseconds / 10};
}

// --- Messages -------------------------------------------------------------

LRESULT CALLBACK Win32Host::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!host) return DefWindowProcW(window, message, wParam, lParam);
    return host->handle(window, message, wParam, lParam);
}

// Nothing here throws: a close is noted and ends the game once the message
// loop is back in the game's own code.
LRESULT Win32Host::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
        case WM_DESTROY:
            closing_ = true;
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) {
                closing_ = true;
                sessionEnds();
            }
            return 0;
        case WM_SETFOCUS:
            focused_ = true;
            updateMute();
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            repeat_.stop();
            updateMute();
            return 0;
        case WM_SIZE:
        case WM_DISPLAYCHANGE:
            forcePresent_ = true;
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the picture covers every pixel
        case WM_PAINT:
            window_.paint();
            return 0;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            forcePresent_ = true;
            return 0;
        }
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            RECT smallest{0, 0, 320, 240};
            AdjustWindowRectEx(&smallest, WS_OVERLAPPEDWINDOW, FALSE, 0);
            limits->ptMinTrackSize = {smallest.right - smallest.left,
                                      smallest.bottom - smallest.top};
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Alt+F4 is the system's close; every other key is the game's, F10 and
            // Alt among them (they would open the window menu).
            if (message == WM_SYSKEYDOWN && wParam == VK_F4) break;
            keyPressed(wParam, lParam);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            repeat_.released(static_cast<uint8_t>((lParam >> 16) & 0xFF));
            if (message == WM_SYSKEYUP) return 0;
            break;
        case WM_CHAR:
            typed(static_cast<wchar_t>(wParam));
            return 0;
        case WM_SYSCHAR:
            return 0;  // Alt with a key: no menu, no beep
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Host::handleMessages() {
    throwIfStopRequested();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) closing_ = true;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (closing_) throw ProgramExit{0};
    finishPendingKey();
    if (const auto repeated = repeat_.due(elapsed())) deliver(repeated);
    audio_.keepUp(elapsed());
}

bool Win32Host::hostKey(unsigned virtualKey) {
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (alt && virtualKey == VK_RETURN) {
        window_.toggleFullscreen();
        forcePresent_ = true;
        return true;
    }
    if (ctrl && virtualKey == VK_F5) {
        std::string error;
        const std::string path =
            saveScreenshotIn(screenshotFolder(), *display_, shownBlinkOn_, error);
        if (path.empty())
            std::fprintf(stderr, "vardenquest: screenshot not saved: %s\n", error.c_str());
        else
            std::fprintf(stderr, "vardenquest: screenshot saved as %s\n", path.c_str());
        return true;
    }
    return false;
}

bool Win32Host::keyPressed(WPARAM wParam, LPARAM lParam) {
    // Windows's own repeat is replaced by the PC's typematic repeat.
    if (lParam & (1 << 30)) {
        dropTyped_ = true;
        return true;
    }
    finishPendingKey();
    dropTyped_ = true;
    const auto virtualKey = static_cast<unsigned>(wParam);
    if (hostKey(virtualKey)) return true;
    const Win32Key key{static_cast<uint8_t>((lParam >> 16) & 0xFF), ((lParam >> 24) & 1) != 0,
                       virtualKey};
    const PcKeyDown down = pcKeyDown(pcKeyOf(key), pcModifiersNow());
    switch (down.kind) {
        case PcKeyDown::Kind::Stroke:
            deliver(down.stroke);
            if (down.repeats)
                repeat_.start(key.scanCode, down.stroke, elapsed());
            else
                repeat_.stop();
            break;
        case PcKeyDown::Kind::NoStroke:
            deliver(std::nullopt);
            repeat_.stop();
            break;
        case PcKeyDown::Kind::TypedCharacter:
            pendingScanCode_ = down.stroke.scanCode;
            pendingKey_ = key.scanCode;
            dropTyped_ = false;
            break;
    }
    return true;
}

void Win32Host::typed(wchar_t unit) {
    if (dropTyped_) return;
    char32_t c = unit;
    if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate_ = unit;  // the rest of the character comes next
        return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (!highSurrogate_) return;
        c = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    highSurrogate_ = 0;
    const uint8_t character = cp437OfTyped(c);
    if (character == 0) return;  // nothing in the PC's character set
    const Keystroke stroke{character, pendingScanCode_.value_or(0)};
    deliver(stroke);
    if (pendingScanCode_) repeat_.start(pendingKey_, stroke, elapsed());
    pendingScanCode_.reset();
}

// A key that typed nothing (a dead key, say) still went down.
void Win32Host::finishPendingKey() {
    if (!pendingScanCode_) return;
    pendingScanCode_.reset();
    deliver(std::nullopt);
    repeat_.stop();
}

void Win32Host::deliver(std::optional<Keystroke> stroke) {
    keyboard_->keyDown(stroke);
    if (stroke && options_.frameStats) frameStats_.keyDown(elapsed());
}

void Win32Host::updateMute() {
    audio_.setMuted(options_.muteWhenUnfocused && !focused_);
}

// --- Frames ---------------------------------------------------------------

bool Win32Host::presentPending() const {
    return forcePresent_ || display_->version != checkedVersion_;
}

void Win32Host::presentIfDue(bool gameWaits, bool gameHasRun) {
    const double now = elapsed();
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
    const double shownAt = elapsed();
    presentCost_ = shownAt - presentStart;
    frameStats_.frameShown(
        shownAt, std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoaded).count());
}

// --- Time -----------------------------------------------------------------

void Win32Host::pump() {
    handleMessages();
    presentIfDue(false, false);
}

void Win32Host::sleepUntil(double deadline) {
    const double left = deadline - elapsed();
    if (left <= 0) return;
    // Whole milliseconds, rounded up so the wait never ends just short of the
    // deadline and spins; a message ends it at once.
    // (Ctrl+C in the console posts a close, so a stop wakes it too.)
    const DWORD ms = left >= 1e6 ? INFINITE : static_cast<DWORD>(std::ceil(left * 1000.0));
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

double Win32Host::nextBlinkFlip(double now) const {
    return (std::floor(now / kBlinkHalfPeriod) + 1) * kBlinkHalfPeriod;
}

void Win32Host::waitUntil(double t) {
    keyLoop_.gameActed();
    startedWaiting_ = true;
    const uint64_t downsBefore = keyboard_->keyDownCount();
    for (;;) {
        handleMessages();
        if (keyboard_->keyDownCount() != downsBefore) return;
        const bool roomToPresent = t - elapsed() > presentCost_;
        if (roomToPresent) presentIfDue(false, true);
        const double now = elapsed();
        if (now >= t) return;
        double deadline = t;
        if (roomToPresent && presentPending())
            deadline = std::min(deadline, std::max(now, lastCheck_ + frameInterval_));
        if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
        sleepUntil(std::max(deadline, now + 0.0002));
    }
}

void Win32Host::idleForKey() {
    presentIfDue(true, true);
    const double now = elapsed();
    double deadline = kNever;
    if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
    if (textBlinks_) deadline = std::min(deadline, nextBlinkFlip(now));
    if (presentPending()) deadline = std::min(deadline, std::max(now, lastCheck_ + frameInterval_));
    if (!keyLoop_.onlyPolling(*display_, *keyboard_))
        deadline = std::min(deadline, now + kPollTurn);
    sleepUntil(deadline);
}

}  // namespace vq
