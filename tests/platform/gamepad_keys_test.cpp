/*
 * Checks how successive gamepad states become key presses and releases. Each update takes the full
 * state of buttons and stick and returns only what changed since the last one, so a test feeds a
 * sequence to one GamepadKeys and compares the changes as text. The cases cover single buttons,
 * the pair that gives Esc, the stick's thresholds, and an arrow held by two sources at once. The
 * last test ties the keys to the keystrokes a keyboard would give.
 */
#include "platform/gamepad_keys.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/pc_keys.hpp"

namespace vq {
namespace {

// The changes as text: "+Enter -Up" (a key down, a key up).
std::string said(const GamepadKeys::Changes& changes) {
    // Indexed by the value of PadKey, so the order here must follow that enum; a key added there
    // needs its name at the same place.
    static const char* const names[] = {"Up", "Down", "Left", "Right", "Enter",
                                        "y",  "n",    "1",    "Esc"};
    std::string text;
    for (const PadKeyChange& c : changes) {
        if (!text.empty()) text += ' ';
        text += (c.down ? '+' : '-');
        text += names[static_cast<int>(c.key)];
    }
    return text;
}

GamepadState buttons(uint32_t b) {
    return GamepadState{b, 0, 0};
}

GamepadState stick(float x, float y) {
    return GamepadState{0, x, y};
}

TEST(GamepadKeys, EachButtonPressesItsKeyOnceAndLetsItGo) {
    const struct {
        uint32_t button;
        const char* key;
    } cases[] = {
        {pad::South, "Enter"}, {pad::North, "y"},   {pad::East, "n"},    {pad::West, "1"},
        {pad::Up, "Up"},       {pad::Down, "Down"}, {pad::Left, "Left"}, {pad::Right, "Right"},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so that no key held in one case can hide or add a change
        // in the next.
        GamepadKeys keys;
        EXPECT_EQ(said(keys.update(buttons(c.button))), std::string("+") + c.key);
        EXPECT_EQ(said(keys.update(buttons(c.button))), "") << c.key << " held is no new press";
        EXPECT_EQ(said(keys.update(buttons(0))), std::string("-") + c.key);
    }
}

TEST(GamepadKeys, EscTakesBackAndStartTogetherAndNoButtonAloneEndsTheGame) {
    GamepadKeys keys;
    EXPECT_EQ(said(keys.update(buttons(pad::Back))), "");
    EXPECT_EQ(said(keys.update(buttons(pad::Back | pad::Start))), "+Esc");
    // Letting go of one button of the pair is enough to release Esc, and the Start still held
    // gives no key of its own.
    EXPECT_EQ(said(keys.update(buttons(pad::Start))), "-Esc");
    EXPECT_EQ(said(keys.update(buttons(0))), "");
    // Every button but the pair, all at once: no Esc among them.
    const uint32_t all = pad::South | pad::East | pad::West | pad::North | pad::Up | pad::Down |
                         pad::Left | pad::Right;
    // The same object sees both rounds, but Back and Start are never down in the same state: the
    // second round swaps one for the other while the eight other buttons stay held.
    for (uint32_t lone : {uint32_t{pad::Back}, uint32_t{pad::Start}})
        EXPECT_EQ(said(keys.update(buttons(all | lone))).find("Esc"), std::string::npos);
}

TEST(GamepadKeys, TheStickPushesAlongItsMainAxisPastItsDeadZone) {
    const struct {
        float x, y;
        const char* expected;
    } cases[] = {
        {0.3f, 0.2f, ""},        // resting near the middle
        {0.49f, 0.0f, ""},       // not quite pushed
        {0.5f, 0.0f, "+Right"},  // pushed
        {-0.9f, 0.2f, "+Left"},  // mostly across
        {0.2f, -0.8f, "+Up"},    // up is negative
        {0.6f, 0.7f, "+Down"},   // a diagonal goes to its larger axis
        {-0.7f, 0.7f, "+Left"},  // an even diagonal goes across
    };
    for (const auto& c : cases) {
        // The 0.5 limit holds for a stick that starts at rest. A direction already held stays down
        // below it, so reusing one object would change what 0.49 gives.
        GamepadKeys keys;
        EXPECT_EQ(said(keys.update(stick(c.x, c.y))), c.expected) << c.x << ", " << c.y;
    }
}

TEST(GamepadKeys, AHeldStickDirectionStaysUntilLetGoAndTurnsCleanly) {
    GamepadKeys keys;
    EXPECT_EQ(said(keys.update(stick(0.6f, 0))), "+Right");
    EXPECT_EQ(said(keys.update(stick(0.4f, 0))), "") << "between the two figures it stays down";
    EXPECT_EQ(said(keys.update(stick(0.3f, 0))), "-Right");
    // The same 0.4 that kept the key down above does not press it now: between the two limits the
    // earlier state decides, so a stick trembling there cannot repeat the key.
    EXPECT_EQ(said(keys.update(stick(0.4f, 0))), "") << "and is not pushed again so soon";
    EXPECT_EQ(said(keys.update(stick(0.9f, 0))), "+Right");
    // One update can carry both changes, with the release first, so the two arrows are not down
    // together.
    EXPECT_EQ(said(keys.update(stick(0.1f, 0.9f))), "-Right +Down");
}

TEST(GamepadKeys, TheStickAndThePadHoldTheSameArrowAsOne) {
    GamepadKeys keys;
    EXPECT_EQ(said(keys.update(GamepadState{pad::Left, -0.8f, 0})), "+Left");
    EXPECT_EQ(said(keys.update(GamepadState{0, -0.8f, 0})), "") << "the stick still holds it";
    // Up comes before Left in the table of names, yet the release is listed first: releases go
    // ahead of presses whatever the key.
    EXPECT_EQ(said(keys.update(GamepadState{pad::Up, 0, 0})), "-Left +Up");
    // Releases what is still held without a new state being passed in, here the Up of the line
    // before.
    EXPECT_EQ(said(keys.releaseAll()), "-Up");
}

TEST(GamepadKeys, ItsKeysAreTheKeyboardsKeystrokes) {
    EXPECT_EQ(padKeystroke(PadKey::Enter), (Keystroke{keychar::kEnter, scan::kEnter}));
    EXPECT_EQ(padKeystroke(PadKey::Esc), (Keystroke{keychar::kEsc, scan::kEsc}));
    // The second value is the scan code, written as a plain number for Y and N where the other
    // keys use a named constant.
    EXPECT_EQ(padKeystroke(PadKey::Yes), (Keystroke{'y', 21}));
    EXPECT_EQ(padKeystroke(PadKey::No), (Keystroke{'n', 49}));
    EXPECT_EQ(padKeystroke(PadKey::One), (Keystroke{'1', scan::k1}));
    // The grey arrows, marked as a 101-key keyboard marks them.
    EXPECT_EQ(padKeystroke(PadKey::Up), (Keystroke{0xE0, scan::kUp}));
    EXPECT_EQ(padKeystroke(PadKey::Right), (Keystroke{0xE0, scan::kRight}));
}

}  // namespace
}  // namespace vq
