/*
 * Turns SDL's account of a key into the PC keyboard's. pcKeyOf takes a physical key's place from
 * placeOf, a fixed table that ignores the user's layout, and then adds the letter that layout puts
 * there, so place and meaning travel together in one PcKey. pcModifiersOf separately condenses
 * SDL's modifier bits into four flags, treating right Alt as a typing key. No state is kept here,
 * but pcKeyOf asks SDL about the layout on each call.
 */
#include "platform/sdl/sdl_keys.hpp"

namespace vq {

namespace {

// The three makers differ only in the flags beside the scan code. The flags matter because codes
// repeat: kHome with grey set is the Home key, kHome with keypad set is the 7 on the number pad.
PcKey mainBlock(uint8_t scanCode) {
    return PcKey{scanCode, false, false, 0};
}
PcKey greyKey(uint8_t scanCode) {
    return PcKey{scanCode, true, false, 0};
}
PcKey padKey(uint8_t scanCode) {
    return PcKey{scanCode, false, true, 0};
}

// Each range test relies on SDL numbering those keys in one run. A letter goes through the US
// table: SDL_SCANCODE_C is 2 past A, so 'c' is looked up. The result is dereferenced at once, so
// usKeyOf has to know all 26 lower-case letters.
PcKey placeOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
        // SDL names these keys by the letter a US layout puts on them.
        return mainBlock(usKeyOf(static_cast<char>('a' + (s - SDL_SCANCODE_A)))->key.scanCode);
    }
    // SDL counts this row 1 to 9 and then 0, so the 0 key is 9 past SDL_SCANCODE_1 and becomes k1
    // + 9; the scan constants have to run in the same order.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0)
        return mainBlock(static_cast<uint8_t>(scan::k1 + (s - SDL_SCANCODE_1)));
    // F10 becomes kF1 + 9. F11 and F12 have constants of their own in the switch.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10)
        return mainBlock(static_cast<uint8_t>(scan::kF1 + (s - SDL_SCANCODE_F1)));
    switch (s) {
        case SDL_SCANCODE_RETURN:
            return mainBlock(scan::kEnter);
        case SDL_SCANCODE_ESCAPE:
            return mainBlock(scan::kEsc);
        case SDL_SCANCODE_BACKSPACE:
            return mainBlock(scan::kBackspace);
        case SDL_SCANCODE_TAB:
            return mainBlock(scan::kTab);
        case SDL_SCANCODE_SPACE:
            return mainBlock(scan::kSpace);
        case SDL_SCANCODE_MINUS:
            return mainBlock(scan::kMinus);
        case SDL_SCANCODE_EQUALS:
            return mainBlock(scan::kEquals);
        case SDL_SCANCODE_LEFTBRACKET:
            return mainBlock(scan::kLeftBracket);
        case SDL_SCANCODE_RIGHTBRACKET:
            return mainBlock(scan::kRightBracket);
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSHASH:  // the same place on an ISO keyboard
            return mainBlock(scan::kBackslash);
        case SDL_SCANCODE_SEMICOLON:
            return mainBlock(scan::kSemicolon);
        case SDL_SCANCODE_APOSTROPHE:
            return mainBlock(scan::kQuote);
        case SDL_SCANCODE_GRAVE:
            return mainBlock(scan::kBackquote);
        case SDL_SCANCODE_COMMA:
            return mainBlock(scan::kComma);
        case SDL_SCANCODE_PERIOD:
            return mainBlock(scan::kPeriod);
        case SDL_SCANCODE_SLASH:
            return mainBlock(scan::kSlash);
        case SDL_SCANCODE_NONUSBACKSLASH:
            return mainBlock(scan::kExtraBackslash);
        case SDL_SCANCODE_CAPSLOCK:
            return mainBlock(scan::kCapsLock);
        case SDL_SCANCODE_F11:
            return mainBlock(scan::kF11);
        case SDL_SCANCODE_F12:
            return mainBlock(scan::kF12);
        case SDL_SCANCODE_SCROLLLOCK:
            return mainBlock(scan::kScrollLock);
        case SDL_SCANCODE_PAUSE:  // with Ctrl, the grey Break of Scroll Lock's place
            return greyKey(scan::kScrollLock);
        case SDL_SCANCODE_PRINTSCREEN:
            return greyKey(scan::kPrintScreen);
        case SDL_SCANCODE_LSHIFT:
            return mainBlock(scan::kLeftShift);
        case SDL_SCANCODE_RSHIFT:
            return mainBlock(scan::kRightShift);
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return mainBlock(scan::kCtrl);
        // Both Alt keys get the same place, so the side is lost here; pcModifiersOf tells them
        // apart by SDL's modifier bits.
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return mainBlock(scan::kAlt);
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return mainBlock(scan::kNumLock);
        case SDL_SCANCODE_INSERT:
            return greyKey(scan::kIns);
        case SDL_SCANCODE_HOME:
            return greyKey(scan::kHome);
        case SDL_SCANCODE_PAGEUP:
            return greyKey(scan::kPgUp);
        case SDL_SCANCODE_DELETE:
            return greyKey(scan::kDel);
        case SDL_SCANCODE_END:
            return greyKey(scan::kEnd);
        case SDL_SCANCODE_PAGEDOWN:
            return greyKey(scan::kPgDn);
        case SDL_SCANCODE_RIGHT:
            return greyKey(scan::kRight);
        case SDL_SCANCODE_LEFT:
            return greyKey(scan::kLeft);
        case SDL_SCANCODE_DOWN:
            return greyKey(scan::kDown);
        case SDL_SCANCODE_UP:
            return greyKey(scan::kUp);
        // This key and the pad's Enter are marked grey, not keypad: they share codes with the main
        // block's slash and Enter, and only the flag separates them.
        case SDL_SCANCODE_KP_DIVIDE:
            return greyKey(scan::kSlash);
        case SDL_SCANCODE_KP_ENTER:
            return greyKey(scan::kEnter);
        // Same code as Print Screen above, told apart by keypad here and grey there.
        case SDL_SCANCODE_KP_MULTIPLY:
            return padKey(scan::kPrintScreen);
        case SDL_SCANCODE_KP_MINUS:
            return padKey(scan::kPadMinus);
        case SDL_SCANCODE_KP_PLUS:
            return padKey(scan::kPadPlus);
        case SDL_SCANCODE_KP_7:
            return padKey(scan::kHome);
        case SDL_SCANCODE_KP_8:
            return padKey(scan::kUp);
        case SDL_SCANCODE_KP_9:
            return padKey(scan::kPgUp);
        case SDL_SCANCODE_KP_4:
            return padKey(scan::kLeft);
        case SDL_SCANCODE_KP_5:
            return padKey(scan::kPad5);
        case SDL_SCANCODE_KP_6:
            return padKey(scan::kRight);
        case SDL_SCANCODE_KP_1:
            return padKey(scan::kEnd);
        case SDL_SCANCODE_KP_2:
            return padKey(scan::kDown);
        case SDL_SCANCODE_KP_3:
            return padKey(scan::kPgDn);
        case SDL_SCANCODE_KP_0:
            return padKey(scan::kIns);
        case SDL_SCANCODE_KP_PERIOD:
            return padKey(scan::kDel);
        default:
            return PcKey{};
    }
}

}  // namespace

PcKey pcKeyOf(SDL_Scancode scancode) {
    PcKey key = placeOf(scancode);
    // Ctrl+letter follows the user's layout: Ctrl with the key marked A is 1.
    const SDL_Keycode layout = SDL_GetKeyFromScancode(scancode);
    // Pad and grey keys get no layout letter. On a French layout the key at the US Q place yields
    // 'a', so it keeps Q's scan code but carries 'a'.
    if (!key.keypad && !key.grey && layout >= 'a' && layout <= 'z')
        key.letter = static_cast<char>(layout);
    return key;
}

PcModifiers pcModifiersOf(Uint16 m) {
    PcModifiers pc;
    pc.shift = (m & KMOD_SHIFT) != 0;
    // Right Alt is AltGr on most layouts outside the US: it types characters
    // (@ on a German Q), so only left Alt makes the Alt keys.
    pc.alt = (m & KMOD_LALT) != 0;
    // Windows reports AltGr as left Ctrl plus right Alt, so Ctrl counts only while right Alt is
    // up: with KMOD_LCTRL and KMOD_RALT both set, ctrl and alt both come out false.
    pc.ctrl = (m & KMOD_CTRL) != 0 && !(m & KMOD_RALT);
    // This bit is the lock's state, not whether the key is held down.
    pc.numLock = (m & KMOD_NUM) != 0;
    return pc;
}

}  // namespace vq
