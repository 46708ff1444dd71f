#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/keyboard.hpp"

namespace vq {

// One key going down as a PC keyboard reports it; modifiers alone bring no keystroke.
struct KeyPress {
    std::optional<Keystroke> stroke;
};

// Key names of the headless scripts: a printable character, Space, Enter, Esc,
// Up, F1, Ctrl+A, Alt+X, Ctrl+Break, Shift, ... Returns nothing for an unknown name.
std::optional<KeyPress> keyPressNamed(std::string_view name);
// The script name of exactly this keystroke, or "" when no name gives it.
std::string keyNameOf(Keystroke key);
// The keystroke of a typed character (US layout scan codes).
std::optional<KeyPress> keyPressOfCharacter(char c);

}  // namespace vq
