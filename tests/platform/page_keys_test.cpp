#include "platform/web/page_keys.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace vq {
namespace {

// An empty stroke means that the key yields no keystroke; repeats is then not compared.
struct PageKeyCase {
    const char* what;
    page::Event event;
    std::optional<Keystroke> stroke;
    bool repeats;
};

// A keydown as the page queues it: scan code, place, modifiers, typed, letter.
page::Event down(int scan, PagePlace place, int modifiers = 0, char32_t typed = 0,
                 char letter = 0) {
    // The values go in by position, so their order must match the members of page::Event. The cast
    // of typed is needed because braces refuse the narrowing from char32_t.
    return {page::Event::KeyDown,
            scan,
            static_cast<int32_t>(place),
            modifiers,
            static_cast<int32_t>(typed),
            letter,
            0};
}

constexpr auto kMain = PagePlace::Main, kGrey = PagePlace::Grey, kPad = PagePlace::Pad;

TEST(PageKeys, KeysOfThePageAsTheWindowDeliversThem) {
    // With Ctrl the letter decides the character and the scan code stays the place: y is the 25th
    // letter, so place 44 gives {25, 44}. The Cyrillic key brings no Latin letter, so place 30,
    // the US A, gives 1.
    const PageKeyCase cases[] = {
        {"a", down(30, kMain, 0, U'a', 'a'), Keystroke{'a', 30}, true},
        {"Shift+a types A", down(30, kMain, page::Shift, U'A', 'a'), Keystroke{'A', 30}, true},
        // The typed character follows the layout: AltGr+Q on a German keyboard.
        {"@ from AltGr+Q", down(16, kMain, 0, U'@', 'q'), Keystroke{'@', 16}, true},
        {"é in code page 437", down(3, kMain, 0, U'é'), Keystroke{0x82, 3}, true},
        {"€ is not in the PC's set", down(18, kMain, 0, U'€', 'e'), std::nullopt, false},
        {"a dead key goes down and types nothing", down(13, kMain), std::nullopt, false},
        // Ctrl+letter by the letter the layout puts there: Z's place on a German Y.
        {"Ctrl+Y on a German layout", down(44, kMain, page::Ctrl, U'y', 'y'), Keystroke{25, 44},
         true},
        {"Ctrl by place on a Cyrillic layout", down(30, kMain, page::Ctrl, U'ф'), Keystroke{1, 30},
         true},
        {"Up, a grey key", down(72, kGrey), Keystroke{0xE0, 72}, true},
        {"the keypad's Enter", down(28, kGrey), Keystroke{13, 28}, true},
        {"keypad 8 with Num Lock", down(72, kPad, page::NumLock, U'8'), Keystroke{'8', 72}, true},
        {"keypad 8 without Num Lock", down(72, kPad, 0, U'8'), Keystroke{0, 72}, true},
        {"Ctrl+Pause is Break", down(70, kGrey, page::Ctrl), Keystroke{0, 0}, false},
        {"Shift alone", down(42, kMain, page::Shift), std::nullopt, false},
        {"F1", down(59, kMain), Keystroke{0, 59}, true},
    };
    for (const auto& c : cases) {
        const PageKeyDown got = pageKeyDown(c.event);
        EXPECT_EQ(got.stroke, c.stroke) << c.what;
        if (got.stroke) {
            EXPECT_EQ(got.repeats, c.repeats) << c.what;
        }
    }
}

// The system's on-screen keyboard names no key: each character comes with the
// key a US keyboard types it with, so the game sees what a typed key gives.
TEST(PageKeys, CharactersOfTheOnScreenKeyboardComeWithTheirUsKey) {
    const struct {
        char32_t typed;
        std::optional<Keystroke> stroke;
    } cases[] = {
        {U'm', Keystroke{'m', 50}}, {U'M', Keystroke{'M', 50}}, {U'7', Keystroke{'7', 8}},
        {U'.', Keystroke{'.', 52}}, {U' ', Keystroke{' ', 57}}, {U'é', Keystroke{0x82, 0}},
        {U'€', std::nullopt},       {U'\n', std::nullopt},
    };
    for (const auto& c : cases) {
        const page::Event typed{page::Event::Typed, 0, 0, 0, static_cast<int32_t>(c.typed), 0, 0};
        const PageKeyDown got = pageTypedKey(typed);
        EXPECT_EQ(got.stroke, c.stroke) << static_cast<uint32_t>(c.typed);
        EXPECT_FALSE(got.repeats);
    }
}

}  // namespace
}  // namespace vq
