#include "input/keyboard.hpp"

namespace vq {

void KeyboardQueue::keyDown(std::optional<Keystroke> stroke) {
    ++keyDowns_;
    if (!stroke || count_ == kCapacity) return;  // a key pressed into a full buffer is lost
    strokes_[(head_ + count_) % kCapacity] = *stroke;
    ++count_;
}

bool KeyboardQueue::take(Keystroke& stroke) {
    if (count_ == 0) return false;
    stroke = strokes_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return true;
}

bool isKnownExtendedKey(uint8_t code) {
    if (code == 15) return true;                              // Shift+Tab
    if (code >= 16 && code <= 25) return true;                // Alt+Q..P
    if (code >= 30 && code <= 38) return true;                // Alt+A..L
    if (code >= 44 && code <= 50) return true;                // Alt+Z..M
    if (code >= 59 && code <= 68) return true;                // F1..F10
    if (code == 71 || code == 72 || code == 73) return true;  // Home, Up, PgUp
    if (code == 75 || code == 77) return true;                // Left, Right
    if (code >= 79 && code <= 83) return true;                // End, Down, PgDn, Ins, Del
    if (code >= 84 && code <= 113) return true;               // Shift, Ctrl, Alt with F1..F10
    if (code >= 114 && code <= 119) return true;  // Ctrl+PrtSc, Ctrl+Left/Right/End/PgDn/Home
    if (code >= 120 && code <= 131) return true;  // Alt with 1..0, minus, equals
    if (code == 132) return true;                 // Ctrl+PgUp
    if (code >= 133 && code <= 140) return true;  // F11, F12 and their Shift, Ctrl, Alt forms
    return false;
}

std::string keyStringOf(Keystroke stroke) {
    if (!stroke.isExtended()) return std::string(1, static_cast<char>(stroke.character));
    if (!isKnownExtendedKey(stroke.scanCode)) return {};
    return std::string{'\0', static_cast<char>(stroke.scanCode)};
}

}  // namespace vq
