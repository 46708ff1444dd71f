/*
 * Works out what a PC BIOS reports when a key goes down with given modifiers. pcKeyDown tests the
 * special cases first and the general ones last, so the order of its steps is part of the rules. A
 * Stroke result is complete, while a TypedCharacter result carries just the scan code, and the
 * caller supplies the character for its layout. usKeyOf goes from a character back to the key and
 * Shift state that type it on a US keyboard. Nothing here keeps state between calls.
 */
#include "platform/pc_keyboard.hpp"

#include <string_view>

#include "display/cp437.hpp"

namespace vq {

namespace {

using namespace scan;

// Scroll Lock is in this list, so pcKeyDown has to look for Ctrl+Break before it asks this.
bool isModifierOrLock(uint8_t s) {
    return s == kCtrl || s == kLeftShift || s == kRightShift || s == kAlt || s == kCapsLock ||
           s == kNumLock || s == kScrollLock;
}

// The codes from kEnd to kDel are consecutive and take in Down, PgDn and Ins. The centre 5 of the
// keypad is not part of the block.
bool isCursorBlock(uint8_t s) {
    return s == kHome || s == kUp || s == kPgUp || s == kLeft || s == kRight ||
           (s >= kEnd && s <= kDel);
}

PcKeyDown stroke(int character, int scanCode) {
    return {PcKeyDown::Kind::Stroke,
            Keystroke{static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)}};
}

PcKeyDown typed(uint8_t scanCode) {
    return {PcKeyDown::Kind::TypedCharacter, Keystroke{0, scanCode}};
}

constexpr PcKeyDown kNothing{};

// Alt wins over Ctrl, and Ctrl over Shift. The codes of each group run in key order: Ctrl+F3 has i
// = 2 and gives kCtrlF1 + 2. Any key outside F1 to F11 is taken as F12, so the caller must have
// checked it.
PcKeyDown functionKey(uint8_t s, PcModifiers m) {
    if (s >= kF1 && s <= kF10) {
        const int i = s - kF1;
        if (m.alt) return stroke(0, kAltF1 + i);
        if (m.ctrl) return stroke(0, kCtrlF1 + i);
        if (m.shift) return stroke(0, kShiftF1 + i);
        return stroke(0, kF1 + i);
    }
    const int i = s == kF11 ? 0 : 1;
    if (m.alt) return stroke(0, kAltF11 + i);
    if (m.ctrl) return stroke(0, kCtrlF11 + i);
    if (m.shift) return stroke(0, kShiftF11 + i);
    return stroke(0, kF11Code + i);
}

PcKeyDown cursorKey(uint8_t s, bool grey, PcModifiers m) {
    // The separate cursor keys of a 101-key keyboard mark themselves with 0xE0.
    const int marker = grey ? 0xE0 : 0;
    // Alt moves the code up by 80 and drops the 0xE0 marker: Home, scan code 71, becomes 151 with
    // character 0.
    if (m.alt) return stroke(0, s + 80);
    if (m.ctrl) {
        switch (s) {
            case kHome:
                return stroke(marker, kCtrlHome);
            case kUp:
                return stroke(marker, kCtrlUp);
            case kPgUp:
                return stroke(marker, kCtrlPgUp);
            case kLeft:
                return stroke(marker, kCtrlLeft);
            case kRight:
                return stroke(marker, kCtrlRight);
            case kEnd:
                return stroke(marker, kCtrlEnd);
            case kDown:
                return stroke(marker, kCtrlDown);
            case kPgDn:
                return stroke(marker, kCtrlPgDn);
            case kIns:
                return stroke(marker, kCtrlIns);
            // The caller lets in cursor block keys alone, so what remains here is Del.
            default:
                return stroke(marker, kCtrlDel);
        }
    }
    return stroke(marker, s);
}

// The US layout's main block, unshifted and shifted, by scan code from 1.
// Control and Shift have no character (\0): the strings hold the zeros.
using namespace std::string_view_literals;
// The character at index i belongs to scan code i + 1. Escape is a literal of its own because \x
// takes every hex digit that follows and would swallow the 1234567890.
constexpr std::string_view kUsPlain =
    "\x1b"
    "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./"sv;
constexpr std::string_view kUsShifted =
    "\x1b"
    "!@#$%^&*()_+\b\tQWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?"sv;
// A dropped or doubled character would shift all keys after it; the length, which must equal the
// code of the last key, catches that.
static_assert(kUsPlain.size() == scan::kSlash && kUsShifted.size() == scan::kSlash);

char usLetterAt(uint8_t s) {
    return isLetter(s) ? kUsPlain[s - 1] : '\0';
}

}  // namespace

PcKeyDown pcKeyDown(PcKey key, PcModifiers m) {
    const uint8_t s = key.scanCode;
    // Break and Print Screen go to the BIOS at once and do not repeat.
    if (s == kScrollLock && m.ctrl) return {PcKeyDown::Kind::Stroke, Keystroke{0, kBreak}, false};
    // The keypad's asterisk shares this scan code, so the grey flag is needed to tell Print Screen
    // from it.
    if (s == kPrintScreen && key.grey)
        return m.ctrl ? PcKeyDown{PcKeyDown::Kind::Stroke, Keystroke{0, kCtrlPrintScreen}, false}
                      : PcKeyDown{PcKeyDown::Kind::NoStroke, {}, false};
    if (s == 0 || isModifierOrLock(s)) return kNothing;
    if ((s >= kF1 && s <= kF10) || s == kF11 || s == kF12) return functionKey(s, m);
    // With NumLock on, a keypad key moves the cursor if Shift is held; without Shift it falls
    // through to the next line and types its digit.
    if (isCursorBlock(s) && (key.grey || (key.keypad && (!m.numLock || m.shift))))
        return cursorKey(s, key.grey, m);
    if (key.keypad) return s == kPad5 && !m.numLock ? kNothing : typed(s);

    // These keys have set characters, so they return complete strokes before the general Alt and
    // Ctrl rules can reach them. Shift+Tab keeps the scan code of Tab and differs from it by its
    // character 0.
    switch (s) {
        case kEsc:
            return m.alt ? stroke(0, kEsc) : stroke(keychar::kEsc, kEsc);
        case kEnter:
            if (m.alt) return stroke(0, kEnter);
            return stroke(m.ctrl ? keychar::kLineFeed : keychar::kEnter, kEnter);
        case kBackspace:
            if (m.alt) return stroke(0, kBackspace);
            return stroke(m.ctrl ? keychar::kCtrlBackspace : keychar::kBackspace, kBackspace);
        case kTab:
            if (m.alt) return stroke(0, kAltTab);
            if (m.ctrl) return stroke(0, kCtrlTab);
            return m.shift ? stroke(0, kTab) : stroke(keychar::kTab, kTab);
        case kSpace:
            return stroke(' ', kSpace);
        default:
            break;
    }
    if (key.grey) return typed(s);  // the keypad's slash

    // Alt is looked at before Ctrl, so with both held the Alt code results. The digits have codes
    // of their own in a row, Alt+3 being kAlt1 + 2; other keys keep their scan code with character
    // 0.
    if (m.alt) {
        if (s >= k1 && s <= k0) return stroke(0, kAlt1 + (s - k1));
        if (s == kMinus) return stroke(0, kAltMinus);
        if (s == kEquals) return stroke(0, kAltEquals);
        return stroke(0, s);
    }
    if (m.ctrl) {
        // The layout's letter decides, not the place of the key: 'c' gives 3 wherever it sits,
        // with the scan code of the key pressed.
        if (key.letter >= 'a' && key.letter <= 'z') return stroke(key.letter - 'a' + 1, s);
        // A layout without Latin letters: the BIOS goes by the key's place.
        if (const char us = usLetterAt(s)) return stroke(us - 'a' + 1, s);
        // These continue the control characters after Ctrl+Z, which is 26. Other keys, such as
        // Ctrl with a comma, give no keystroke.
        switch (s) {
            case kLeftBracket:
                return stroke(27, s);
            case kBackslash:
                return stroke(28, s);
            case kRightBracket:
                return stroke(29, s);
            case k1 + 5:
                return stroke(30, s);  // Ctrl+6
            case kMinus:
                return stroke(31, s);
            default:
                return kNothing;
        }
    }
    return typed(s);
}

std::optional<UsKey> usKeyOf(char c) {
    // The blank is in neither layout string, so it is answered here.
    if (c == ' ') return UsKey{PcKey{kSpace, false, false, 0}, {}};
    for (const bool shifted : {false, true}) {
        const std::string_view row = shifted ? kUsShifted : kUsPlain;
        const size_t at = row.find(c);
        // The range test keeps out Esc, Backspace, Tab, Enter and the zero fillers, which the
        // strings do contain. For 'A' the unshifted row has no match; the shifted one has it at
        // index 29, giving scan code 30 with Shift and the letter 'a'.
        if (c < 32 || c > 126 || at == std::string_view::npos) continue;
        const auto code = static_cast<uint8_t>(at + 1);
        PcKey key{code, false, false, usLetterAt(code)};
        PcModifiers modifiers;
        modifiers.shift = shifted;
        return UsKey{key, modifiers};
    }
    return std::nullopt;
}

// ASCII characters keep their value, and others are looked up in the upper half of the code page:
// é, U+00E9, gives 130. The result 0 means there is no code, as for control characters and 127.
uint8_t cp437OfTyped(char32_t typed) {
    if (typed >= 32 && typed < 127) return static_cast<uint8_t>(typed);
    for (int code = 128; code < 256; ++code)
        if (cp437ToUnicode(static_cast<uint8_t>(code)) == typed) return static_cast<uint8_t>(code);
    return 0;
}

}  // namespace vq
