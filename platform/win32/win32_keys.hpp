#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc_keyboard.hpp"

namespace vq {

// A key as WM_KEYDOWN / WM_SYSKEYDOWN give it: the set 1 scan code and the
// extended bit of lParam, and the layout's virtual key.
struct Win32Key {
    uint8_t scanCode = 0;
    bool extended = false;
    unsigned virtualKey = 0;
};

// The PC key in the key's place: Windows's scan codes are the PC's own, the
// extended bit tells the grey keys from the number pad's. Ctrl+letter follows
// the layout (the virtual key of the key marked A is 'A').
PcKey pcKeyOf(const Win32Key& key);

// The modifiers held now. Right Alt is AltGr on most layouts outside the US
// (Windows sends it as left Ctrl with right Alt): it types characters, so only
// left Alt makes the Alt keys and Ctrl with AltGr is no Ctrl.
PcModifiers pcModifiersNow();

// The scan code of the main block's key that types the character on the
// player's layout, if it has one.
std::optional<uint8_t> layoutScanCodeTyping(char32_t character);

}  // namespace vq
