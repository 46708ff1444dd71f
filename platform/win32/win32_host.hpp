#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/host.hpp"
#include "display/screen_image.hpp"
#include "input/keyboard.hpp"
#include "platform/frame_stats.hpp"
#include "platform/key_loop_watch.hpp"
#include "platform/key_repeat.hpp"
#include "platform/shown_frame.hpp"
#include "platform/win32/win32_audio.hpp"
#include "platform/win32/win32_keys.hpp"
#include "platform/win32/win32_window.hpp"
#include "platform/window_options.hpp"

namespace vq {

// The window host on Windows: the same pacing as the Linux window (frames only
// when the picture changed, at most once a refresh while the game draws, at once
// when it waits; a key wait sleeps in MsgWaitForMultipleObjects until a message
// or the next real deadline), with the window's messages in place of SDL's.
class Win32Host : public Host {
public:
    explicit Win32Host(const WindowOptions& options) : options_(options) {}
    ~Win32Host() override;

    // False, with a one-line reason, when no window can be made.
    bool start(std::string& error);

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    void attachTones(const ToneQueue* tones) override;
    double seconds() override;
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    double elapsed() const;
    void handleMessages();
    void tellClosing();  // the settings, once
    void sessionEnds();
    bool keyPressed(WPARAM wParam, LPARAM lParam);
    void typed(wchar_t unit);
    void finishPendingKey();
    void deliver(std::optional<Keystroke> stroke);
    bool hostKey(unsigned virtualKey);
    void updateMute();

    void presentIfDue(bool gameWaits, bool gameHasRun);
    bool presentPending() const;
    void sleepUntil(double deadline);
    double nextBlinkFlip(double now) const;

    WindowOptions options_;
    Win32Window window_;
    Win32Audio audio_;
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool closing_ = false;  // the window was closed, or the session or console is ending
    bool closingTold_ = false;  // options_.closing has been told

    ShownFrame shown_;
    IndexedImage image_;
    uint64_t checkedVersion_ = ~uint64_t{0};
    bool forcePresent_ = true;
    bool textBlinks_ = false;
    bool shownBlinkOn_ = true;
    double presentCost_ = 0;
    double lastCheck_ = -1e9;
    uint64_t downsAtCheck_ = 0;
    bool startedWaiting_ = true;
    double frameInterval_ = 1.0 / 60.0;

    // A key whose character WM_CHAR brings, just after it.
    std::optional<uint8_t> pendingScanCode_;
    uint8_t pendingKey_ = 0;
    bool dropTyped_ = true;
    wchar_t highSurrogate_ = 0;
    KeyRepeat<uint8_t> repeat_;  // by scan code

    bool focused_ = true;
    KeyLoopWatch keyLoop_;

    FrameStats frameStats_;  // for --frame-stats
};

}  // namespace vq
