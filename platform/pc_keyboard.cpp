#include "platform/pc_keyboard.hpp"

#include "display/cp437.hpp"

namespace vq {

namespace {

constexpr uint8_t kEsc = 1, kMinus = 12, kEquals = 13, kBackspace = 14, kTab = 15, kEnter = 28;
constexpr uint8_t kLeftBracket = 26, kRightBracket = 27, kBackslash = 43, kSpace = 57;
constexpr uint8_t kF1 = 59, kF10 = 68, kF11 = 87, kF12 = 88;

bool isModifierOrLock(uint8_t s) {
    return s == 29 || s == 42 || s == 54 || s == 56 || s == 58 || s == 69 || s == 70;
}

bool isCursorBlock(uint8_t s) {
    return s == 71 || s == 72 || s == 73 || s == 75 || s == 77 || (s >= 79 && s <= 83);
}

PcKeyDown stroke(int character, int scanCode) {
    return {PcKeyDown::Kind::Stroke,
            Keystroke{static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)}};
}

PcKeyDown typed(uint8_t scanCode) {
    return {PcKeyDown::Kind::TypedCharacter, Keystroke{0, scanCode}};
}

constexpr PcKeyDown kNothing{};

PcKeyDown functionKey(uint8_t s, PcModifiers m) {
    if (s >= kF1 && s <= kF10) {
        const int i = s - kF1;
        if (m.alt) return stroke(0, 104 + i);
        if (m.ctrl) return stroke(0, 94 + i);
        if (m.shift) return stroke(0, 84 + i);
        return stroke(0, kF1 + i);
    }
    const int i = s == kF11 ? 0 : 1;
    if (m.alt) return stroke(0, 139 + i);
    if (m.ctrl) return stroke(0, 137 + i);
    if (m.shift) return stroke(0, 135 + i);
    return stroke(0, 133 + i);
}

PcKeyDown cursorKey(uint8_t s, bool grey, PcModifiers m) {
    // The separate cursor keys of a 101-key keyboard mark themselves with 0xE0.
    const int marker = grey ? 0xE0 : 0;
    if (m.alt) return stroke(0, s + 80);
    if (m.ctrl) {
        switch (s) {
            case 71:
                return stroke(marker, 119);
            case 72:
                return stroke(marker, 141);
            case 73:
                return stroke(marker, 132);
            case 75:
                return stroke(marker, 115);
            case 77:
                return stroke(marker, 116);
            case 79:
                return stroke(marker, 117);
            case 80:
                return stroke(marker, 145);
            case 81:
                return stroke(marker, 118);
            case 82:
                return stroke(marker, 146);
            default:
                return stroke(marker, 147);
        }
    }
    return stroke(marker, s);
}

char usLetterAt(uint8_t s) {
    if (s >= 16 && s <= 25) return "qwertyuiop"[s - 16];
    if (s >= 30 && s <= 38) return "asdfghjkl"[s - 30];
    if (s >= 44 && s <= 50) return "zxcvbnm"[s - 44];
    return 0;
}

}  // namespace

PcKeyDown pcKeyDown(PcKey key, PcModifiers m) {
    const uint8_t s = key.scanCode;
    if (s == 0 || isModifierOrLock(s)) return kNothing;
    if ((s >= kF1 && s <= kF10) || s == kF11 || s == kF12) return functionKey(s, m);
    if (isCursorBlock(s) && (key.grey || (key.keypad && (!m.numLock || m.shift))))
        return cursorKey(s, key.grey, m);
    if (key.keypad) return s == 76 && !m.numLock ? kNothing : typed(s);

    switch (s) {
        case kEsc:
            return m.alt ? stroke(0, 1) : stroke(27, kEsc);
        case kEnter:
            if (m.alt) return stroke(0, kEnter);
            return stroke(m.ctrl ? 10 : 13, kEnter);
        case kBackspace:
            if (m.alt) return stroke(0, kBackspace);
            return stroke(m.ctrl ? 127 : 8, kBackspace);
        case kTab:
            if (m.alt) return stroke(0, 165);
            if (m.ctrl) return stroke(0, 148);
            return m.shift ? stroke(0, kTab) : stroke(9, kTab);
        case kSpace:
            return stroke(32, kSpace);
        default:
            break;
    }
    if (key.grey) return typed(s);  // the keypad's slash

    if (m.alt) {
        if (s >= 2 && s <= 11) return stroke(0, 120 + (s - 2));
        if (s == kMinus) return stroke(0, 130);
        if (s == kEquals) return stroke(0, 131);
        return stroke(0, s);
    }
    if (m.ctrl) {
        if (key.letter >= 'a' && key.letter <= 'z') return stroke(key.letter - 'a' + 1, s);
        // A layout without Latin letters: the BIOS goes by the key's place.
        if (const char us = usLetterAt(s)) return stroke(us - 'a' + 1, s);
        switch (s) {
            case kLeftBracket:
                return stroke(27, s);
            case kBackslash:
                return stroke(28, s);
            case kRightBracket:
                return stroke(29, s);
            case 7:
                return stroke(30, s);  // Ctrl+6
            case kMinus:
                return stroke(31, s);
            default:
                return kNothing;
        }
    }
    return typed(s);
}

uint8_t cp437OfTyped(char32_t typed) {
    if (typed >= 32 && typed < 127) return static_cast<uint8_t>(typed);
    for (int code = 128; code < 256; ++code)
        if (cp437ToUnicode(static_cast<uint8_t>(code)) == typed) return static_cast<uint8_t>(code);
    return 0;
}

}  // namespace vq
