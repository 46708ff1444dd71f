/*
 * Turns a gamepad's state into key changes and gives the keystroke for each key. A reading becomes
 * a set of bits, one per PadKey, which update compares with the set kept from the reading before;
 * that set also decides how far the stick must be pushed. Keystrokes are made separately and
 * depend on the key alone.
 */
#include "platform/gamepad_keys.hpp"

#include <cmath>

#include "base/pc_keys.hpp"
#include "platform/pc_keyboard.hpp"

namespace vq {

namespace {

constexpr uint32_t bit(PadKey key) {
    return 1u << static_cast<unsigned>(key);
}

// The stick's direction: along its main axis, once pushed far enough. A
// direction already held stays while the stick is past the lower figure.
uint32_t stickKeys(const GamepadState& s, uint32_t held) {
    // At most one arrow comes from the stick, and a tie goes to the horizontal axis. With Right
    // held, (0.4, 0.3) keeps Right, but (0.4, 0.45) gives nothing: Down is now the main direction
    // and, not being held, needs 0.5. A centred stick picks Right here, but its push of 0 is under
    // both figures.
    const float x = std::fabs(s.stickX), y = std::fabs(s.stickY);
    const bool along = x >= y;
    const float push = along ? x : y;
    PadKey key;
    if (along)
        key = s.stickX < 0 ? PadKey::Left : PadKey::Right;
    else
        key = s.stickY < 0 ? PadKey::Up : PadKey::Down;
    const float needed = (held & bit(key)) ? GamepadKeys::kLetGo : GamepadKeys::kPushed;
    return push >= needed ? bit(key) : 0;
}

uint32_t keysOf(const GamepadState& s, uint32_t held) {
    const uint32_t b = s.buttons;
    // Stick and direction pad share the arrow bits, so an arrow goes up only when neither gives
    // it.
    uint32_t keys = stickKeys(s, held);
    if (b & pad::Up) keys |= bit(PadKey::Up);
    if (b & pad::Down) keys |= bit(PadKey::Down);
    if (b & pad::Left) keys |= bit(PadKey::Left);
    if (b & pad::Right) keys |= bit(PadKey::Right);
    if (b & pad::South) keys |= bit(PadKey::Enter);
    if (b & pad::North) keys |= bit(PadKey::Yes);
    if (b & pad::East) keys |= bit(PadKey::No);
    if (b & pad::West) keys |= bit(PadKey::One);
    if ((b & pad::Back) && (b & pad::Start)) keys |= bit(PadKey::Esc);
    return keys;
}

Keystroke typedKey(char c) {
    const auto us = usKeyOf(c);
    // A character without a US key keeps its code, with scan code 0.
    return Keystroke{static_cast<uint8_t>(c), us ? us->key.scanCode : uint8_t{0}};
}

}  // namespace

Keystroke padKeystroke(PadKey key) {
    PcKey pc;
    switch (key) {
        case PadKey::Yes:
            return typedKey('y');
        case PadKey::No:
            return typedKey('n');
        case PadKey::One:
            return typedKey('1');
        case PadKey::Up:
            pc = PcKey{scan::kUp, true};
            break;
        case PadKey::Down:
            pc = PcKey{scan::kDown, true};
            break;
        case PadKey::Left:
            pc = PcKey{scan::kLeft, true};
            break;
        case PadKey::Right:
            pc = PcKey{scan::kRight, true};
            break;
        case PadKey::Enter:
            pc = PcKey{scan::kEnter};
            break;
        case PadKey::Esc:
            pc = PcKey{scan::kEsc};
            break;
    }
    return pcKeyDown(pc, PcModifiers{}).stroke;
}

GamepadKeys::Changes GamepadKeys::update(const GamepadState& state) {
    const uint32_t now = keysOf(state, held_);
    Changes changes;
    // Releases come first, so a stick going from Left to Right lets go of Left before Right is
    // pressed. A key changes at most once per update, so the list cannot overflow.
    for (const bool down : {false, true}) {
        for (size_t i = 0; i < kPadKeyCount; ++i) {
            const uint32_t b = 1u << i;
            const bool was = (held_ & b) != 0, is = (now & b) != 0;
            if (was != is && is == down)
                changes.list[changes.count++] = PadKeyChange{static_cast<PadKey>(i), down};
        }
    }
    held_ = now;
    return changes;
}

}  // namespace vq
