/*
 * Turns the key words of a script into key presses, and keystrokes back into such words. Names are
 * looked up in a fixed table first, then worked out for function keys and for Ctrl or Alt with one
 * character, and the resulting key and modifiers go through press. The way back has no table of
 * its own: keyNameOf feeds candidate names to keyPressNamed and keeps the first that gives the
 * same stroke, so a name it returns can be read again.
 */
#include "platform/headless/key_names.hpp"

#include <array>
#include <cctype>
#include <string>

#include "base/ascii_case.hpp"
#include "base/pc_keys.hpp"
#include "platform/pc_keyboard.hpp"

namespace vq {

namespace {

PcModifiers withShift() {
    PcModifiers m;
    m.shift = true;
    return m;
}
PcModifiers withCtrl() {
    PcModifiers m;
    m.ctrl = true;
    return m;
}
PcModifiers withAlt() {
    PcModifiers m;
    m.alt = true;
    return m;
}

// A key going down on a PC keyboard with these modifiers, the way the window
// host sees it; a key that types gives `typed` as its character.
KeyPress press(PcKey key, PcModifiers modifiers, char typed = 0) {
    const PcKeyDown down = pcKeyDown(key, modifiers);
    switch (down.kind) {
        case PcKeyDown::Kind::Stroke:
            return KeyPress{down.stroke};
        // Only the scan code comes from the keyboard here; the character is the caller's, and 0
        // when none was given.
        case PcKeyDown::Kind::TypedCharacter:
            return KeyPress{Keystroke{static_cast<uint8_t>(typed), down.stroke.scanCode}};
        case PcKeyDown::Kind::NoStroke:
            break;
    }
    // A press without a stroke is still a known key, unlike the nullopt that keyPressNamed gives
    // for an unknown name.
    return KeyPress{};
}

PcKey mainKey(uint8_t code) {
    return PcKey{code, false, false, 0};
}
PcKey greyKey(uint8_t code) {
    return PcKey{code, true, false, 0};
}

// The keys a script names in words.
using namespace scan;
struct Named {
    const char* name;
    PcKey key;
    PcModifiers modifiers;
};
// The order counts for keyNameOf, which returns the first entry that gives a stroke. The size must
// equal the number of entries: a larger one would leave entries with a null name for the lookups
// to compare.
const std::array<Named, 24> kNamed = {{
    {"Space", mainKey(kSpace), {}},
    {"Enter", mainKey(kEnter), {}},
    {"Esc", mainKey(kEsc), {}},
    {"Backspace", mainKey(kBackspace), {}},
    {"Tab", mainKey(kTab), {}},
    {"Up", greyKey(kUp), {}},
    {"Down", greyKey(kDown), {}},
    {"Left", greyKey(kLeft), {}},
    {"Right", greyKey(kRight), {}},
    {"Home", greyKey(kHome), {}},
    {"End", greyKey(kEnd), {}},
    {"PgUp", greyKey(kPgUp), {}},
    {"PgDn", greyKey(kPgDn), {}},
    {"Ins", greyKey(kIns), {}},
    {"Del", greyKey(kDel), {}},
    {"Ctrl+Left", greyKey(kLeft), withCtrl()},
    {"Ctrl+Right", greyKey(kRight), withCtrl()},
    {"Ctrl+End", greyKey(kEnd), withCtrl()},
    {"Ctrl+Break", greyKey(kScrollLock), withCtrl()},
    {"Shift+Tab", mainKey(kTab), withShift()},
    {"Ctrl+Enter", mainKey(kEnter), withCtrl()},
    {"Shift", mainKey(kLeftShift), withShift()},
    {"Ctrl", mainKey(kCtrl), withCtrl()},
    {"Alt", mainKey(kAlt), withAlt()},
}};

}  // namespace

std::optional<KeyPress> keyPressOfCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126) return std::nullopt;
    const std::optional<UsKey> us = usKeyOf(c);
    if (!us) return std::nullopt;
    return press(us->key, us->modifiers, c);
}

std::optional<KeyPress> keyPressNamed(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // A single character keeps its case, so "a" and "A" are different presses, while the longer
    // names below ignore case.
    if (name.size() == 1) return keyPressOfCharacter(name[0]);

    for (const Named& n : kNamed)
        if (equalsIgnoringCase(name, n.name)) return press(n.key, n.modifiers);

    // At most two characters follow the F, so std::stoi cannot overflow, and the first must be a
    // digit, as it throws when it finds none.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        const std::string digits(name.substr(1));
        if (!digits.empty() && std::isdigit(static_cast<unsigned char>(digits[0]))) {
            const int n = std::stoi(digits);
            // Writing the number back refuses what std::stoi lets through: "F01" gives 1, which is
            // not "01", and "F1x" also gives 1.
            if (std::to_string(n) == digits) {
                // F1 to F10 have consecutive scan codes, so "F3" is kF1 + 2; F11 and F12 lie
                // elsewhere and need their own constants.
                if (n >= 1 && n <= 10) return press(mainKey(static_cast<uint8_t>(kF1 + n - 1)), {});
                if (n == 11) return press(mainKey(kF11), {});
                if (n == 12) return press(mainKey(kF12), {});
            }
        }
    }

    auto hasPrefix = [&](std::string_view prefix) {
        return name.size() == prefix.size() + 1 &&
               equalsIgnoringCase(name.substr(0, prefix.size()), prefix);
    };
    const bool ctrl = hasPrefix("Ctrl+");
    if (ctrl || hasPrefix("Alt+")) {
        const char last = name.back();
        const bool letter = std::isalpha(static_cast<unsigned char>(last)) != 0;
        const bool digit = std::isdigit(static_cast<unsigned char>(last)) != 0;
        // Digits go with Alt only; "Ctrl+1" falls through to the end as unknown.
        if (letter || (digit && !ctrl)) {
            // Only the key is taken from the lookup, with Ctrl or Alt as its sole modifier, so
            // "Ctrl+A" and "Ctrl+a" are the same press.
            const auto plain = static_cast<char>(std::tolower(static_cast<unsigned char>(last)));
            if (const std::optional<UsKey> us = usKeyOf(plain))
                return press(us->key, ctrl ? withCtrl() : withAlt());
        }
    }
    return std::nullopt;
}

std::string keyNameOf(Keystroke key) {
    const auto names = [&](const std::string& name) {
        const auto press = keyPressNamed(name);
        return press && press->stroke == key;
    };
    // The blank is left out because a script could not name it this way: the parser trims it from
    // the argument.
    if (key.character > ' ' && key.character < 127) {
        std::string single(1, static_cast<char>(key.character));
        if (names(single)) return single;
    }
    for (const Named& n : kNamed)
        if (names(n.name)) return n.name;
    for (int f = 1; f <= 12; ++f)
        if (names("F" + std::to_string(f))) return "F" + std::to_string(f);
    for (const char* prefix : {"Ctrl+", "Alt+"}) {
        for (char c = 'A'; c <= 'Z'; ++c)
            if (names(prefix + std::string(1, c))) return prefix + std::string(1, c);
    }
    for (char c = '0'; c <= '9'; ++c)
        if (names("Alt+" + std::string(1, c))) return "Alt+" + std::string(1, c);
    return {};
}

}  // namespace vq
