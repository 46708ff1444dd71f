#pragma once

#include <cstdint>
#include <optional>

#include "base/pc_keys.hpp"
#include "input/keyboard.hpp"

namespace vq {

// One physical key as a PC keyboard names it: its set 1 scan code, and whether
// it is one of the grey keys of the separate cursor block (or the keypad's
// Enter and slash), which share scan codes with the number pad.
struct PcKey {
    uint8_t scanCode = 0;
    bool grey = false;
    bool keypad = false;  // a number pad key (not the grey ones)
    char letter = 0;      // 'a'..'z' when the user's layout puts a letter on it
};

struct PcModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
};

// What the keyboard delivers when a key goes down: a keystroke made here, a
// keystroke whose character the layout's typed text gives (paired with this
// scan code), or no keystroke (a modifier alone, a key the BIOS ignores).
struct PcKeyDown {
    enum class Kind { Stroke, TypedCharacter, NoStroke };
    Kind kind = Kind::NoStroke;
    Keystroke stroke;     // for TypedCharacter only the scan code is set
    bool repeats = true;  // held down, the keyboard's typematic repeat sends it again
};

PcKeyDown pcKeyDown(PcKey key, PcModifiers modifiers);

// The key and the Shift that type a printable character on a US layout.
struct UsKey {
    PcKey key;
    PcModifiers modifiers;
};
std::optional<UsKey> usKeyOf(char c);

// The code page 437 character for a typed Unicode character; 0 when it has none.
uint8_t cp437OfTyped(char32_t typed);

}  // namespace vq
