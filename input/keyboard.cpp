#include "input/keyboard.hpp"

#include "base/pc_keys.hpp"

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
    using namespace scan;
    if (code == kTab) return true;    // Shift+Tab
    if (isLetter(code)) return true;  // Alt with a letter
    if (code >= kF1 && code <= kF10) return true;
    if (code == kHome || code == kUp || code == kPgUp) return true;
    if (code == kLeft || code == kRight) return true;
    if (code >= kEnd && code <= kDel) return true;            // End, Down, PgDn, Ins, Del
    if (code >= kShiftF1 && code <= kAltF1 + 9) return true;  // Shift, Ctrl, Alt with F1..F10
    if (code >= kCtrlPrintScreen && code <= kCtrlHome) return true;
    if (code >= kAlt1 && code <= kAltEquals) return true;  // Alt with 1..0, minus, equals
    if (code == kCtrlPgUp) return true;
    if (code >= kF11Code && code <= kAltF12)
        return true;  // F11, F12 and their Shift, Ctrl, Alt forms
    return false;
}

std::string keyStringOf(Keystroke stroke) {
    if (!stroke.isExtended()) return std::string(1, static_cast<char>(stroke.character));
    if (!isKnownExtendedKey(stroke.scanCode)) return {};
    return std::string{'\0', static_cast<char>(stroke.scanCode)};
}

}  // namespace vq
