/*
 * Keeps the open controllers in step with SDL's plug and unplug events and merges them into one
 * GamepadState. Button and stick events are only recognised in handle; state() then asks SDL for
 * the current position of each open controller.
 */
#include "platform/sdl/sdl_gamepads.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vq {

namespace {

constexpr std::pair<SDL_GameControllerButton, uint32_t> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, pad::South},        {SDL_CONTROLLER_BUTTON_B, pad::East},
    {SDL_CONTROLLER_BUTTON_X, pad::West},         {SDL_CONTROLLER_BUTTON_Y, pad::North},
    {SDL_CONTROLLER_BUTTON_BACK, pad::Back},      {SDL_CONTROLLER_BUTTON_START, pad::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pad::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad::Right},
};

float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    // The raw axis runs from -32768 to 32767, so full left would come out just below -1 without
    // the clamp.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Must run while SDL is still up; SdlHost declares its session before its gamepads, so the session
// goes last.
SdlGamepads::~SdlGamepads() {
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
}

bool SdlGamepads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, but on removal it is an instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) open_.push_back(c);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
            // A controller that failed to open was not stored, so its removal finds nothing to
            // close.
            const auto at = std::find(open_.begin(), open_.end(), gone);
            if (at != open_.end()) {
                SDL_GameControllerClose(*at);
                open_.erase(at);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}

GamepadState SdlGamepads::state() const {
    GamepadState s;
    for (SDL_GameController* c : open_) {
        for (const auto& [button, bit] : kButtons)
            if (SDL_GameControllerGetButton(c, button)) s.buttons |= bit;
        const float x = axis(c, SDL_CONTROLLER_AXIS_LEFTX), y = axis(c, SDL_CONTROLLER_AXIS_LEFTY);
        // Both axes come from the same controller: (0.6, 0.6), about 0.85 long, beats (0.8, 0).
        if (std::hypot(x, y) > std::hypot(s.stickX, s.stickY)) {
            s.stickX = x;
            s.stickY = y;
        }
    }
    return s;
}

}  // namespace vq
