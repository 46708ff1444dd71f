#pragma once

#include <SDL.h>

#include <string>

#include "display/screen_image.hpp"
#include "platform/gamepad_keys.hpp"
#include "platform/sdl/event_wait.hpp"
#include "platform/sdl/sdl_gamepads.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/window/window_host_base.hpp"

namespace vq {

// SDL_Init for the life of the host; SDL shut down after everything else is
// gone (on X11 all but its video, which the process's end closes).
struct SdlSession {
    SdlSession() = default;
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool started = false;
};

// The window host on Linux: SDL's window, events and audio under the pacing
// both windows share (platform/window_host_base.hpp).
class SdlHost : public WindowHostBase {
public:
    explicit SdlHost(const WindowOptions& options);
    ~SdlHost() override;

    // False, with a one-line reason, when there is no display.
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

    void handle(const SDL_Event& event);
    void keyPressed(const SDL_KeyboardEvent& key);
    void textTyped(const char* utf8);

    SdlSession session_;
    SdlWindow window_;
    SdlGamepads gamepads_;
    GamepadKeys gamepadKeys_;
    EventWait eventWait_;
};

}  // namespace vq
