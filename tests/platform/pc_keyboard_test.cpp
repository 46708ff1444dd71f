/*
 * Checks the keyboard rules in three parts. pcKeyDown turns a key and the modifiers held with it
 * into a keystroke, a typed character or nothing, and says whether it repeats. usKeyOf goes the
 * other way, from a character to its place on a US keyboard, and cp437OfTyped maps a typed Unicode
 * character to its code page 437 byte.
 */
#include "platform/pc_keyboard.hpp"

#include <gtest/gtest.h>

namespace vq {
namespace {

using Kind = PcKeyDown::Kind;

// The kind decides how much of stroke is compared: all of it for Stroke, the scan code for
// TypedCharacter, nothing for NoStroke. The {0, 0} in the NoStroke rows is only a filler, while in
// the Ctrl+Break row it is the expected keystroke.
struct KeyCase {
    const char* what;
    PcKey key;
    PcModifiers modifiers;
    Kind kind;
    Keystroke stroke;  // for TypedCharacter only the scan code
};

constexpr PcModifiers kNone{};
// The flags stand in the order Shift, Ctrl, Alt, Num Lock.
constexpr PcModifiers kShift{true, false, false, false};
constexpr PcModifiers kCtrl{false, true, false, false};
constexpr PcModifiers kAlt{false, false, true, false};
constexpr PcModifiers kNumLock{false, false, false, true};

// A letter of 0 stands for a key without a Latin letter; Ctrl then goes by the key's place.
PcKey main(uint8_t scan, char letter = 0) {
    return PcKey{scan, false, false, letter};
}
// Grey and keypad keys share scan codes, so the flag tells them apart: 72 is {0xE0, 72} as the
// grey Up but {0, 72} on the keypad without Num Lock.
PcKey grey(uint8_t scan) {
    return PcKey{scan, true, false, 0};
}
PcKey pad(uint8_t scan) {
    return PcKey{scan, false, true, 0};
}

TEST(PcKeyboard, KeysAsTheBiosDeliversThem) {
    // Modifiers shift whole runs of scan codes. Alt adds 118 on the digit row, so 1 goes from 2 to
    // 120 and 0 from 11 to 129. F1 to F10 move up by 25 with Shift, 35 with Ctrl and 45 with Alt:
    // F10 is 68, so Ctrl+F10 is 103 and Alt+F10 is 113.
    const KeyCase cases[] = {
        {"Enter", main(28), kNone, Kind::Stroke, {13, 28}},
        {"Esc", main(1), kNone, Kind::Stroke, {27, 1}},
        {"Backspace", main(14), kNone, Kind::Stroke, {8, 14}},
        {"Tab", main(15), kNone, Kind::Stroke, {9, 15}},
        {"Shift+Tab", main(15), kShift, Kind::Stroke, {0, 15}},
        {"Ctrl+A on the layout's A", main(16, 'a'), kCtrl, Kind::Stroke, {1, 16}},
        {"Ctrl+C", main(46, 'c'), kCtrl, Kind::Stroke, {3, 46}},
        {"Ctrl+Z by place on a non-Latin layout", main(44), kCtrl, Kind::Stroke, {26, 44}},
        {"Alt+X", main(45, 'x'), kAlt, Kind::Stroke, {0, 45}},
        {"Alt+1", main(2), kAlt, Kind::Stroke, {0, 120}},
        {"Alt+0", main(11), kAlt, Kind::Stroke, {0, 129}},
        {"Alt+=", main(13), kAlt, Kind::Stroke, {0, 131}},
        {"grey Up", grey(72), kNone, Kind::Stroke, {0xE0, 72}},
        {"grey Home", grey(71), kNone, Kind::Stroke, {0xE0, 71}},
        {"Ctrl+Left", grey(75), kCtrl, Kind::Stroke, {0xE0, 115}},
        {"Ctrl+End", grey(79), kCtrl, Kind::Stroke, {0xE0, 117}},
        {"Ctrl+PgUp", grey(73), kCtrl, Kind::Stroke, {0xE0, 132}},
        {"keypad 8 without Num Lock", pad(72), kNone, Kind::Stroke, {0, 72}},
        {"keypad 8 with Num Lock", pad(72), kNumLock, Kind::TypedCharacter, {0, 72}},
        {"F1", main(59), kNone, Kind::Stroke, {0, 59}},
        {"Shift+F1", main(59), kShift, Kind::Stroke, {0, 84}},
        {"Ctrl+F10", main(68), kCtrl, Kind::Stroke, {0, 103}},
        {"Alt+F10", main(68), kAlt, Kind::Stroke, {0, 113}},
        {"F11", main(87), kNone, Kind::Stroke, {0, 133}},
        {"Alt+F12", main(88), kAlt, Kind::Stroke, {0, 140}},
        {"a letter types", main(30, 'a'), kNone, Kind::TypedCharacter, {0, 30}},
        {"Shift+letter types", main(30, 'a'), kShift, Kind::TypedCharacter, {0, 30}},
        {"Shift alone", main(42), kShift, Kind::NoStroke, {0, 0}},
        {"Ctrl alone", main(29), kCtrl, Kind::NoStroke, {0, 0}},
        {"Alt alone", main(56), kAlt, Kind::NoStroke, {0, 0}},
        {"unknown key", PcKey{}, kNone, Kind::NoStroke, {0, 0}},
        {"Ctrl+Break", grey(70), kCtrl, Kind::Stroke, {0, 0}},
        {"Ctrl+Scroll Lock", main(70), kCtrl, Kind::Stroke, {0, 0}},
        {"Scroll Lock alone", main(70), kNone, Kind::NoStroke, {0, 0}},
        {"Ctrl+PrtSc", grey(55), kCtrl, Kind::Stroke, {0, 114}},
        {"PrtSc goes to the BIOS", grey(55), kNone, Kind::NoStroke, {0, 0}},
        {"keypad star types", pad(55), kNone, Kind::TypedCharacter, {0, 55}},
    };
    for (const KeyCase& c : cases) {
        const PcKeyDown down = pcKeyDown(c.key, c.modifiers);
        EXPECT_EQ(down.kind, c.kind) << c.what;
        if (c.kind == Kind::Stroke) {
            EXPECT_EQ(down.stroke, c.stroke) << c.what;
        } else if (c.kind == Kind::TypedCharacter) {
            // The character itself is not compared, as the key and its modifiers do not settle it
            // here.
            EXPECT_EQ(down.stroke.scanCode, c.stroke.scanCode) << c.what;
        }
    }
}

TEST(PcKeyboard, BreakAndPrintScreenDoNotRepeat) {
    // Both are Ctrl combinations, and the last check shows that Ctrl by itself does not stop a key
    // from repeating.
    EXPECT_FALSE(pcKeyDown(grey(70), kCtrl).repeats);
    EXPECT_FALSE(pcKeyDown(grey(55), kCtrl).repeats);
    EXPECT_TRUE(pcKeyDown(grey(72), kNone).repeats);
    EXPECT_TRUE(pcKeyDown(main(30, 'a'), kCtrl).repeats);
}

TEST(PcKeyboard, UsLayoutPlacesOfCharacters) {
    struct Case {
        char c;
        uint8_t scanCode;
        bool shift;
    };
    // Two characters on one key differ only in shift: 1 and ! are both scan code 2.
    const Case cases[] = {{'a', 30, false},  {'A', 30, true}, {'q', 16, false}, {'m', 50, false},
                          {'1', 2, false},   {'!', 2, true},  {'0', 11, false}, {')', 11, true},
                          {'=', 13, false},  {'+', 13, true}, {'`', 41, false}, {'~', 41, true},
                          {'\\', 43, false}, {'|', 43, true}, {'/', 53, false}, {'?', 53, true},
                          {' ', 57, false},  {'"', 40, true}, {'{', 26, true},  {':', 39, true}};
    for (const Case& c : cases) {
        const std::optional<UsKey> us = usKeyOf(c.c);
        ASSERT_TRUE(us) << c.c;
        EXPECT_EQ(us->key.scanCode, c.scanCode) << c.c;
        EXPECT_EQ(us->modifiers.shift, c.shift) << c.c;
    }
    // Every printable character has a place; nothing else does.
    for (int c = 32; c < 127; ++c) EXPECT_TRUE(usKeyOf(static_cast<char>(c))) << c;
    // Tab has a key, scan code 15, but as a control character it is still refused.
    EXPECT_FALSE(usKeyOf('\t'));
    EXPECT_FALSE(usKeyOf('\0'));
}

TEST(PcKeyboard, TypedCharactersInCodePage437) {
    // Printable ASCII keeps its value; letters beyond it move, so U+00FC becomes 0x81.
    EXPECT_EQ(cp437OfTyped(U'a'), 'a');
    EXPECT_EQ(cp437OfTyped(U' '), ' ');
    EXPECT_EQ(cp437OfTyped(U'~'), '~');
    EXPECT_EQ(cp437OfTyped(U'ü'), 0x81);  // a German layout's own letters
    EXPECT_EQ(cp437OfTyped(U'é'), 0x82);  // and a French one's
    EXPECT_EQ(cp437OfTyped(U'ß'), 0xE1);
    // A result of 0 means that the code page has no such character.
    EXPECT_EQ(cp437OfTyped(U'€'), 0);  // not on a PC of the day
}

}  // namespace
}  // namespace vq
