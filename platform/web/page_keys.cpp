/*
 * Turns a page event into the keystroke the game receives and says whether holding the key repeats
 * it. Pressed keys and on-screen characters enter by separate functions, but both consult
 * pcKeyDown once they have a key. Nothing is kept between events.
 */
#include "platform/web/page_keys.hpp"

#include "platform/pc_keyboard.hpp"

namespace vq {

PageKeyDown pageKeyDown(const page::Event& e) {
    PcModifiers m;
    m.shift = (e.modifiers & page::Shift) != 0;
    m.ctrl = (e.modifiers & page::Ctrl) != 0;
    m.alt = (e.modifiers & page::Alt) != 0;
    m.numLock = (e.modifiers & page::NumLock) != 0;
    const auto place = static_cast<PagePlace>(e.place);
    PcKey key;
    key.scanCode = static_cast<uint8_t>(e.scanCode);
    key.grey = place == PagePlace::Grey;
    key.keypad = place == PagePlace::Pad;
    // A letter counts only on the main block, and only as lower case; otherwise key.letter keeps
    // its default.
    if (place == PagePlace::Main && e.letter >= 'a' && e.letter <= 'z')
        key.letter = static_cast<char>(e.letter);
    const PcKeyDown down = pcKeyDown(key, m);
    switch (down.kind) {
        case PcKeyDown::Kind::Stroke:
            return {down.stroke, down.repeats};
        case PcKeyDown::Kind::NoStroke:
            return {};
        case PcKeyDown::Kind::TypedCharacter: {
            const uint8_t character =
                e.typed > 0 ? cp437OfTyped(static_cast<char32_t>(e.typed)) : uint8_t{0};
            // The scan code still comes from the pressed key, while the character comes from the
            // page's layout.
            if (character == 0) return {};  // a dead key, or nothing in the PC's character set
            return {Keystroke{character, down.stroke.scanCode}, down.repeats};
        }
    }
    return {};
}

PageKeyDown pageTypedKey(const page::Event& e) {
    const uint8_t character = e.typed > 0 ? cp437OfTyped(static_cast<char32_t>(e.typed)) : 0;
    if (character == 0) return {};
    const auto us = character < 128 ? usKeyOf(static_cast<char>(character)) : std::nullopt;
    // For example, é is 130 in code page 437, past the ASCII range looked up, so it arrives with
    // scan code 0.
    if (!us) return {Keystroke{character, 0}, false};
    const PcKeyDown down = pcKeyDown(us->key, us->modifiers);
    if (down.kind == PcKeyDown::Kind::Stroke) return {down.stroke, false};
    return {Keystroke{character, down.stroke.scanCode}, false};
}

}  // namespace vq
