/*
 * Checks how text is made fit to print: control characters and bytes that are not valid UTF-8
 * become visible escapes, and long quoted input is also cut short.
 */
#include "base/printable_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

TEST(PrintableText, ControlsAndBrokenCharactersAreShownAsEscapes) {
    // The zero byte needs the explicit length 3, or the string would end at "a". The literal after
    // \x9b is split because the hex escape would otherwise take in the digits 31.
    const std::pair<std::string, std::string> cases[] = {
        {"plain words, 100%", "plain words, 100%"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\r\n\x03\x0b\x7f", "\\x1b[2J\\x0d\\x0a\\x03\\x0b\\x7f"},
        {"\xc2\x9b"
         "31m \xc2\x80 \xc2\x9f",
         "\\u009b31m \\u0080 \\u009f"},  // C1 controls
        {"\xc2\xa0 \xc3\xa4 \xe2\x98\xbb \xf0\x9f\x90\xba",
         "\xc2\xa0 \xc3\xa4 \xe2\x98\xbb \xf0\x9f\x90\xba"},
        {"\x9b \xff \xc3", "\\x9b \\xff \\xc3"},                  // bytes that begin no character
        {"\xe2\x98", "\\xe2\\x98"},                               // a character cut short
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong, a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // past U+10FFFF
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printableText(text), shown) << shown;
}

TEST(PrintableText, QuotedInputIsCutWithAnEllipsisBetweenCharacters) {
    EXPECT_EQ(quotedInput(std::string(64, 'w')), std::string(64, 'w'));
    EXPECT_EQ(quotedInput(std::string(65, 'w')), std::string(64, 'w') + "...");
    // The limit counts input, not output: 64 escapes of four characters plus the three dots make
    // 259.
    EXPECT_EQ(quotedInput(std::string(1000000, '\x1b')).size(), 64 * 4 + 3);
    // A character across the cut is kept whole.
    EXPECT_EQ(quotedInput(std::string(63, 'w') + "\xe2\x98\xbb" + "w"),
              std::string(63, 'w') + "\xe2\x98\xbb...");
}

}  // namespace
}  // namespace vq
