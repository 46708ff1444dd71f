#include "platform/win32/win32_host.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

#include "base/fatal_error.hpp"
#include "formats/screenshot_file.hpp"
#include "platform/pc_keyboard.hpp"
#include "platform/win32/screenshot_folder.hpp"
#include "platform/win32/win32_audio.hpp"
#include "platform/win32/win32_keys.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

namespace {

// Ctrl+C, Ctrl+Break or closing the console the game was started from: the
// handler runs on a thread of its own, so it asks the window to close and, for
// a console that is going away, waits for the game to have ended cleanly.
std::atomic<HWND> consoleWindow{nullptr};
HANDLE gameEnded = nullptr;

// Puts a fullscreen window back over its monitor, or a window back from it its
// size to come back to (Win32Window::offItsMonitor, lostItsPlace).
constexpr UINT kRefitMessage = WM_APP + 1;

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

Win32Host::Win32Host(const WindowOptions& options) : WindowHostBase(options, win32Speaker()) {}

bool Win32Host::start(std::string& error) {
    if (!window_.open(options(), &Win32Host::procedure, this, error)) return false;
    setFrameInterval(window_.refreshInterval());
    gameEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    consoleWindow = window_.handle();
    SetConsoleCtrlHandler(&consoleEvent, TRUE);
    // XInput is loaded once the first frames are out: neither they nor the
    // window wait for it.
    padSearchAt_ = elapsed() + 0.25;
    startSound();
    return true;
}

Win32Host::~Win32Host() {
    stopSound();
    tellClosing();
    consoleWindow = nullptr;
    if (gameEnded) SetEvent(gameEnded);
    sayFrameStats();
}

void Win32Host::tellClosing() {
    if (closingTold_ || !options().closing || !IsWindow(window_.handle())) return;
    closingTold_ = true;
    options().closing(window_.windowedPlace(), window_.isFullscreen());
}

// Windows ends the program once WM_ENDSESSION has been answered, however far
// the game is from its clean-up: the settings and the run's files are written
// before the answer.
void Win32Host::sessionEnds() {
    tellClosing();
    if (options().sessionEnding) options().sessionEnding();
}

TimeOfDay Win32Host::localTimeOfDay() {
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
        case WM_KILLFOCUS:
            focused_ = message == WM_SETFOCUS;
            focusChanged(focused_);
            return 0;
        case WM_DEVICECHANGE:
            devicesChanged();
            return TRUE;
        case WM_SIZE:
        case WM_DISPLAYCHANGE:
            redrawWhole();
            return 0;
        case WM_WINDOWPOSCHANGED:
            if (window_.offItsMonitor() || window_.lostItsPlace())
                PostMessageW(window, kRefitMessage, 0, 0);
            break;  // on to WM_SIZE and WM_MOVE
        case kRefitMessage:
            window_.refit();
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
            redrawWhole();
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
            // A VK_PACKET's scan code is its character's, no key's.
            if (wParam != VK_PACKET) keyReleased(static_cast<uint8_t>((lParam >> 16) & 0xFF));
            if (message == WM_SYSKEYUP) return 0;
            break;
        case WM_CHAR:
            if (const auto c = wholeCharacter(static_cast<wchar_t>(wParam))) typed(*c);
            return 0;
        case WM_IME_CHAR:
            // What an input method composed, here rather than as WM_CHAR, which
            // would take it for the last key's.
            if (const auto c = wholeCharacter(static_cast<wchar_t>(wParam))) typedWithoutKey(*c);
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

void Win32Host::handleWindowEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) closing_ = true;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (closing_) throw ProgramExit{0};
    lookAtPads();
}

void Win32Host::devicesChanged() {
    padSearchAt_ = elapsed();
    padSearchAgainAt_ = padSearchAt_ + 1.0;
}

void Win32Host::lookAtPads() {
    const double now = elapsed();
    bool read = focused_ && pads_.any() && now >= padReadAt_;
    if (now >= padSearchAt_) {
        if (padsOpened_)
            pads_.lookForPads();
        else
            pads_.open(window_.handle());
        padsOpened_ = true;
        padSearchAt_ = padSearchAgainAt_;
        padSearchAgainAt_ = kNever;
        read = true;  // a pad gone lets go of its keys
    }
    if (!read) return;
    padReadAt_ = now + kGamepadReadInterval;
    padKeysChanged(gamepadKeys_.update(focused_ ? pads_.state() : GamepadState{}));
}

double Win32Host::nextOwnLook(double now) const {
    (void)now;
    return std::min(focused_ && pads_.any() ? padReadAt_ : kNever, padSearchAt_);
}

void Win32Host::keyPressed(WPARAM wParam, LPARAM lParam) {
    const auto virtualKey = static_cast<unsigned>(wParam);
    const WindowKey windowKey = virtualKey == VK_RETURN ? WindowKey::Enter
                                : virtualKey == VK_F5   ? WindowKey::F5
                                                        : WindowKey::Other;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const Win32Key key{static_cast<uint8_t>((lParam >> 16) & 0xFF), ((lParam >> 24) & 1) != 0,
                       virtualKey};
    // Only a key that is there can be held: a character with no key, or one an
    // input method composed (wine sends it with scan code 0 and never its
    // release), is never the window's repeat.
    const bool held = virtualKey != VK_PACKET && key.scanCode != 0 && (lParam & (1 << 30)) != 0;
    if (!keyGoesDown(held, windowKey, alt, ctrl)) return;
    // A character sent with no key (an on-screen or touch keyboard, automation)
    // comes as the WM_CHAR after it; it is typed once, whatever is held.
    if (virtualKey == VK_PACKET) {
        placelessKeyPressed(0, false);
        return;
    }
    // A key an input method took: what it composes comes as WM_IME_CHAR.
    if (virtualKey == VK_PROCESSKEY) {
        pcKeyPressed(PcKeyDown{}, key.scanCode);
        return;
    }
    const PcKey pc = pcKeyOf(key);
    if (pc.scanCode == 0)
        placelessKeyPressed(key.scanCode, key.scanCode != 0);  // no release comes for 0
    else
        pcKeyPressed(pcKeyDown(pc, pcModifiersNow()), key.scanCode);
}

std::optional<char32_t> Win32Host::wholeCharacter(wchar_t unit) {
    if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate_ = unit;  // the rest of the character comes next
        return std::nullopt;
    }
    char32_t c = unit;
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (!highSurrogate_) return std::nullopt;
        c = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    highSurrogate_ = 0;
    return c;
}

uint8_t Win32Host::scanCodeTyping(char32_t c) const {
    if (const auto scanCode = layoutScanCodeTyping(c)) return *scanCode;
    return WindowHostBase::scanCodeTyping(c);
}

// --- Frames ---------------------------------------------------------------

void Win32Host::showFrame(const IndexedImage& image, bool whole) {
    window_.show(image, whole);
}

void Win32Host::toggleFullscreen() {
    window_.toggleFullscreen();
}

std::string Win32Host::saveScreenshot(const DisplayState& display, bool blinkOn,
                                      std::string& error) {
    return saveScreenshotIn(screenshotFolder(), display, blinkOn, error);
}

// --- Time -----------------------------------------------------------------

void Win32Host::sleepUntil(double deadline) {
    const double left = deadline - elapsed();
    if (left <= 0) return;
    // Whole milliseconds, rounded up so the wait never ends just short of the
    // deadline and spins; a message ends it at once.
    // (Ctrl+C in the console posts a close, so a stop wakes it too.)
    const DWORD ms = left >= 1e6 ? INFINITE : static_cast<DWORD>(std::ceil(left * 1000.0));
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace vq
