#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/host.hpp"
#include "display/screen_image.hpp"
#include "input/keyboard.hpp"
#include "platform/frame_stats.hpp"
#include "platform/gamepad_keys.hpp"
#include "platform/key_loop_watch.hpp"
#include "platform/key_repeat.hpp"
#include "platform/sdl/event_wait.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_gamepads.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/window_gone.hpp"
#include "platform/shown_frame.hpp"

namespace vq {

// SDL_Init for the life of the host; SDL_Quit after everything else is gone.
struct SdlSession {
    SdlSession() = default;
    ~SdlSession() {
        // A lost display connection cannot be shut down: left to the process's end.
        if (started && !displayConnectionLost()) SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool started = false;
};

class SdlHost : public Host {
public:
    explicit SdlHost(const WindowOptions& options) : options_(options) {}
    ~SdlHost() override;

    // False, with a one-line reason, when there is no display.
    bool start(std::string& error);

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    void attachTones(const ToneQueue* tones) override;
    double seconds() override;
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;

private:
    double elapsed() const;  // seconds() without telling the watch the game read the clock
    void handleEvents();
    void handle(const SDL_Event& event);
    void keyPressed(const SDL_KeyboardEvent& key);
    void textTyped(const char* utf8);
    void finishPendingKey();
    void deliver(std::optional<Keystroke> stroke);
    bool hostKey(const SDL_Keysym& key);
    void updateMute();

    // gameHasRun: the game has had its turn since the last key came, so a key
    // that still shows no change changed nothing (for --frame-stats).
    void presentIfDue(bool gameWaits, bool gameHasRun);
    bool presentPending() const;
    // Sleeps until the deadline (infinite: until an event) or an event.
    void sleepUntil(double deadline);
    double nextBlinkFlip(double now) const;

    WindowOptions options_;
    SdlSession session_;
    SdlWindow window_;
    SdlAudio audio_;
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

    // Showing frames: only when the picture changed, at most once a refresh
    // while the game draws, at once when it waits.
    ShownFrame shown_;
    IndexedImage image_;
    uint64_t checkedVersion_ = ~uint64_t{0};
    bool forcePresent_ = true;
    bool textBlinks_ = false;
    bool shownBlinkOn_ = true;
    double lastPresent_ = -1e9;
    double presentCost_ = 0;  // seconds the last present took
    double lastCheck_ = -1e9;
    uint64_t downsAtCheck_ = 0;
    bool startedWaiting_ = true;
    double frameInterval_ = 1.0 / 60.0;

    // A key whose character the layout's typed text brings, just after it.
    std::optional<uint8_t> pendingScanCode_;
    SDL_Scancode pendingKey_ = SDL_SCANCODE_UNKNOWN;
    bool dropTyped_ = true;

    // Keyboard keys by their SDL scan code, a gamepad's above kPadKeyIdBase.
    KeyRepeat<int32_t> repeat_;
    SdlGamepads gamepads_;
    GamepadKeys gamepadKeys_;

    bool focused_ = true;
    EventWait eventWait_;
    KeyLoopWatch keyLoop_;
    bool presentedSinceLook_ = false;

    FrameStats frameStats_;  // for --frame-stats
};

}  // namespace vq
