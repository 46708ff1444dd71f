#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "input/keyboard.hpp"

namespace vq {

// A gamepad as every host reads it: the buttons of the standard layout (the
// window's game controllers and the page's Gamepad API name the same ones)
// and the left stick, each axis from -1 to 1, down and right positive.
namespace pad {
enum Button : uint32_t {
    South = 1u << 0,  // A on most pads
    East = 1u << 1,   // B
    West = 1u << 2,   // X
    North = 1u << 3,  // Y
    Back = 1u << 4,   // Back, Select, View
    Start = 1u << 5,  // Start, Menu
    Up = 1u << 6,     // the direction pad
    Down = 1u << 7,
    Left = 1u << 8,
    Right = 1u << 9,
};
}  // namespace pad

struct GamepadState {
    uint32_t buttons = 0;  // pad::Button bits
    float stickX = 0;
    float stickY = 0;
};

// The keys of the game a gamepad presses.
enum class PadKey : uint8_t { Up, Down, Left, Right, Enter, Yes, No, One, Esc };
inline constexpr size_t kPadKeyCount = 9;

// The keystroke a keyboard gives for the same key, made by the PC key model.
Keystroke padKeystroke(PadKey key);

struct PadKeyChange {
    PadKey key = PadKey::Up;
    bool down = false;
};

// The one mapping from a gamepad to the game's keys, for every host:
//   the direction pad or the left stick: the arrows (held, they repeat as a
//     held key does; the stick only past its dead zone, along its main axis);
//   South: Enter · North: y · East: n · West: 1;
//   Back and Start held together: Esc. No button alone ends the game.
class GamepadKeys {
public:
    // A stick is pushed past this (of its full travel), and let go under the
    // lower figure, so a thumb resting near the edge does not flicker.
    static constexpr float kPushed = 0.5f;
    static constexpr float kLetGo = 0.35f;

    struct Changes {
        std::array<PadKeyChange, kPadKeyCount> list{};
        size_t count = 0;
        const PadKeyChange* begin() const { return list.data(); }
        const PadKeyChange* end() const { return list.data() + count; }
    };

    // The keys that went up, then those that went down, since the last state.
    Changes update(const GamepadState& state);
    // Every key let go, as when the gamepad is unplugged.
    Changes releaseAll() { return update(GamepadState{}); }

private:
    uint32_t held_ = 0;  // bit n: PadKey n is down
};

// A gamepad sends nothing by itself: while one is plugged in a window reads it
// this often, as a PC reads its keyboard at every timer tick and more.
inline constexpr double kGamepadReadInterval = 0.01;

// A host's key repeat knows a pad key by this id, above every keyboard key's.
inline constexpr int32_t kPadKeyIdBase = 0x10000;

// Gives the game the keys that went down, and starts and stops the host's
// typematic repeat (a KeyRepeat<int32_t>) as a keyboard's keys would.
template <typename Repeat, typename Deliver>
void pressPadKeys(const GamepadKeys::Changes& changes, Repeat& repeat, double now,
                  Deliver&& deliver) {
    for (const PadKeyChange& c : changes) {
        const int32_t id = kPadKeyIdBase + static_cast<int32_t>(c.key);
        if (!c.down) {
            repeat.released(id);
            continue;
        }
        const Keystroke stroke = padKeystroke(c.key);
        deliver(stroke);
        repeat.start(id, stroke, now);
    }
}

}  // namespace vq
