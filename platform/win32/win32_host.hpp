#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "display/screen_image.hpp"
#include "platform/win32/win32_window.hpp"
#include "platform/win32/xinput_pads.hpp"
#include "platform/window/window_host_base.hpp"

namespace vq {

// The window host on Windows: the pacing both windows share
// (platform/window_host_base.hpp), with the window's messages in place of SDL's
// and a key wait that sleeps in MsgWaitForMultipleObjects.
class Win32Host : public WindowHostBase {
public:
    explicit Win32Host(const WindowOptions& options);
    ~Win32Host() override;

    // False, with a one-line reason, when no window can be made.
    bool start(std::string& error);

private:
    void handleWindowEvents() override;
    void showFrame(const IndexedImage& image, bool whole) override;
    void toggleFullscreen() override;
    std::string saveScreenshot(const DisplayState& display, bool blinkOn,
                               std::string& error) override;
    TimeOfDay localTimeOfDay() override;
    void sleepUntil(double deadline) override;
    double nextOwnLook(double now) const override;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void tellClosing();  // the settings, once
    void sessionEnds();
    void keyPressed(WPARAM wParam, LPARAM lParam);
    uint8_t scanCodeTyping(char32_t character) const override;
    // The character a UTF-16 unit of WM_CHAR completes, if any.
    std::optional<char32_t> wholeCharacter(wchar_t unit);

    // The pads: read while plugged in and the window has the focus; the empty
    // slots looked at when Windows says a device came or went, and once more a
    // second later (XInput can be slower to see a pad than Windows).
    void devicesChanged();
    void lookAtPads();

    Win32Window window_;
    XInputPads pads_;
    GamepadKeys gamepadKeys_;
    bool padsOpened_ = false;
    bool focused_ = true;
    double padReadAt_ = 0;
    double padSearchAt_ = kNever;
    double padSearchAgainAt_ = kNever;
    bool closing_ = false;      // the window was closed, or the session or console is ending
    bool closingTold_ = false;  // options().closing has been told
    wchar_t highSurrogate_ = 0;
};

}  // namespace vq
