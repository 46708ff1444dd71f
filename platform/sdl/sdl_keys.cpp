#include "platform/sdl/sdl_keys.hpp"

namespace vq {

namespace {

PcKey mainBlock(uint8_t scanCode) {
    return PcKey{scanCode, false, false, 0};
}
PcKey greyKey(uint8_t scanCode) {
    return PcKey{scanCode, true, false, 0};
}
PcKey padKey(uint8_t scanCode) {
    return PcKey{scanCode, false, true, 0};
}

PcKey placeOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
        // Set 1 codes of A..Z, in alphabetical order.
        static const uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return mainBlock(letters[s - SDL_SCANCODE_A]);
    }
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0)
        return mainBlock(static_cast<uint8_t>(2 + (s - SDL_SCANCODE_1)));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10)
        return mainBlock(static_cast<uint8_t>(59 + (s - SDL_SCANCODE_F1)));
    switch (s) {
        case SDL_SCANCODE_RETURN:
            return mainBlock(28);
        case SDL_SCANCODE_ESCAPE:
            return mainBlock(1);
        case SDL_SCANCODE_BACKSPACE:
            return mainBlock(14);
        case SDL_SCANCODE_TAB:
            return mainBlock(15);
        case SDL_SCANCODE_SPACE:
            return mainBlock(57);
        case SDL_SCANCODE_MINUS:
            return mainBlock(12);
        case SDL_SCANCODE_EQUALS:
            return mainBlock(13);
        case SDL_SCANCODE_LEFTBRACKET:
            return mainBlock(26);
        case SDL_SCANCODE_RIGHTBRACKET:
            return mainBlock(27);
        case SDL_SCANCODE_BACKSLASH:
            return mainBlock(43);
        case SDL_SCANCODE_NONUSHASH:
            return mainBlock(43);
        case SDL_SCANCODE_SEMICOLON:
            return mainBlock(39);
        case SDL_SCANCODE_APOSTROPHE:
            return mainBlock(40);
        case SDL_SCANCODE_GRAVE:
            return mainBlock(41);
        case SDL_SCANCODE_COMMA:
            return mainBlock(51);
        case SDL_SCANCODE_PERIOD:
            return mainBlock(52);
        case SDL_SCANCODE_SLASH:
            return mainBlock(53);
        case SDL_SCANCODE_NONUSBACKSLASH:
            return mainBlock(86);
        case SDL_SCANCODE_CAPSLOCK:
            return mainBlock(58);
        case SDL_SCANCODE_F11:
            return mainBlock(87);
        case SDL_SCANCODE_F12:
            return mainBlock(88);
        case SDL_SCANCODE_SCROLLLOCK:
            return mainBlock(70);
        case SDL_SCANCODE_LSHIFT:
            return mainBlock(42);
        case SDL_SCANCODE_RSHIFT:
            return mainBlock(54);
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return mainBlock(29);
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return mainBlock(56);
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return mainBlock(69);
        case SDL_SCANCODE_INSERT:
            return greyKey(82);
        case SDL_SCANCODE_HOME:
            return greyKey(71);
        case SDL_SCANCODE_PAGEUP:
            return greyKey(73);
        case SDL_SCANCODE_DELETE:
            return greyKey(83);
        case SDL_SCANCODE_END:
            return greyKey(79);
        case SDL_SCANCODE_PAGEDOWN:
            return greyKey(81);
        case SDL_SCANCODE_RIGHT:
            return greyKey(77);
        case SDL_SCANCODE_LEFT:
            return greyKey(75);
        case SDL_SCANCODE_DOWN:
            return greyKey(80);
        case SDL_SCANCODE_UP:
            return greyKey(72);
        case SDL_SCANCODE_KP_DIVIDE:
            return greyKey(53);
        case SDL_SCANCODE_KP_ENTER:
            return greyKey(28);
        case SDL_SCANCODE_KP_MULTIPLY:
            return padKey(55);
        case SDL_SCANCODE_KP_MINUS:
            return padKey(74);
        case SDL_SCANCODE_KP_PLUS:
            return padKey(78);
        case SDL_SCANCODE_KP_7:
            return padKey(71);
        case SDL_SCANCODE_KP_8:
            return padKey(72);
        case SDL_SCANCODE_KP_9:
            return padKey(73);
        case SDL_SCANCODE_KP_4:
            return padKey(75);
        case SDL_SCANCODE_KP_5:
            return padKey(76);
        case SDL_SCANCODE_KP_6:
            return padKey(77);
        case SDL_SCANCODE_KP_1:
            return padKey(79);
        case SDL_SCANCODE_KP_2:
            return padKey(80);
        case SDL_SCANCODE_KP_3:
            return padKey(81);
        case SDL_SCANCODE_KP_0:
            return padKey(82);
        case SDL_SCANCODE_KP_PERIOD:
            return padKey(83);
        default:
            return PcKey{};
    }
}

}  // namespace

PcKey pcKeyOf(SDL_Scancode scancode) {
    PcKey key = placeOf(scancode);
    // Ctrl+letter follows the user's layout: Ctrl with the key marked A is 1.
    const SDL_Keycode layout = SDL_GetKeyFromScancode(scancode);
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
    pc.ctrl = (m & KMOD_CTRL) != 0 && !(m & KMOD_RALT);
    pc.numLock = (m & KMOD_NUM) != 0;
    return pc;
}

}  // namespace vq
