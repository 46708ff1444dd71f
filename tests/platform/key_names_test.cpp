/*
 * Checks keyPressNamed, which turns a key's name from a script into an optional KeyPress whose
 * stroke is itself optional. So a name has three outcomes, one to each test: a press with a
 * keystroke, a press without one, and no press at all.
 */
#include "platform/headless/key_names.hpp"

#include <gtest/gtest.h>

namespace vq {
namespace {

// The script's key names give what the window gives for the same keys.
TEST(KeyNames, NamesGiveTheKeystrokesOfAPcKeyboard) {
    struct Case {
        const char* name;
        Keystroke stroke;
    };
    // Ctrl+letter gives the letter's number in the alphabet and keeps the scan code: Ctrl+Z is 26
    // at 44.
    const Case cases[] = {
        {"a", {'a', 30}},          {"A", {'A', 30}},
        {"!", {'!', 2}},           {" ", {' ', 57}},
        {"Space", {' ', 57}},      {"enter", {13, 28}},
        {"Esc", {27, 1}},          {"Backspace", {8, 14}},
        {"Tab", {9, 15}},          {"Shift+Tab", {0, 15}},
        {"Ctrl+Enter", {10, 28}},  {"Up", {0xE0, 72}},
        {"Del", {0xE0, 83}},       {"Ctrl+Left", {0xE0, 115}},
        {"Ctrl+End", {0xE0, 117}}, {"Ctrl+Break", {0, 0}},
        {"F1", {0, 59}},           {"F10", {0, 68}},
        {"F12", {0, 134}},         {"Ctrl+A", {1, 30}},
        {"ctrl+z", {26, 44}},      {"Alt+X", {0, 45}},
        {"Alt+1", {0, 120}},       {"Alt+0", {0, 129}},
    };
    for (const Case& c : cases) {
        const std::optional<KeyPress> press = keyPressNamed(c.name);
        // Both optionals must hold a value before the next line reads through them.
        ASSERT_TRUE(press && press->stroke) << c.name;
        EXPECT_EQ(*press->stroke, c.stroke) << c.name;
    }
}

TEST(KeyNames, ModifiersAloneGoDownWithoutAKeystroke) {
    for (const char* name : {"Shift", "Ctrl", "Alt"}) {
        const std::optional<KeyPress> press = keyPressNamed(name);
        ASSERT_TRUE(press) << name;
        EXPECT_FALSE(press->stroke) << name;
    }
}

TEST(KeyNames, UnknownNamesAreRefused) {
    // Some are near misses: F01 has a leading zero, Alt+ lacks its key.
    for (const char* name : {"", "F0", "F13", "F01", "Ctrl+1", "Alt+", "Hyper", "Ctrl+AB", "\t"})
        EXPECT_FALSE(keyPressNamed(name)) << name;
}

}  // namespace
}  // namespace vq
