#pragma once

#include <SDL.h>

#include <vector>

#include "platform/gamepad_keys.hpp"

namespace vq {

// The game controllers plugged in, opened as they come and closed as they go,
// read together as one gamepad: a button held on any, the stick pushed furthest.
class SdlGamepads {
public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // True when the event was a controller's (plugged, unplugged, moved).
    bool handle(const SDL_Event& event);
    GamepadState state() const;
    bool any() const { return !open_.empty(); }

private:
    std::vector<SDL_GameController*> open_;
};

}  // namespace vq
