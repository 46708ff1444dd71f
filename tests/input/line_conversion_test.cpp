/*
 * Checks how a typed line becomes a text or a single-precision number, and which lines are turned
 * down. Tables of lines go through convertText, which answers with an optional, or convertNumber,
 * which answers with a value and an error. Failures print the line in brackets, so that blanks at
 * its ends stay visible.
 */
#include "input/line_conversion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vq {
namespace {

// A quote counts only as the first character after leading blanks. It then protects commas and
// blanks up to the closing quote or, lacking one, the end of the line; after a closing quote only
// blanks may follow.
TEST(TextConversion, FieldsQuotesCommasAndBlanks) {
    struct Case {
        const char* line;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {"", true, ""},
        {"   ", true, ""},
        {"y", true, "y"},
        {"  Mirt  ", true, "Mirt"},
        {"\tw5t", true, "w5t"},
        {"two words", true, "two words"},
        {"one,two", false, ""},
        {"one, two", false, ""},
        {",", false, ""},
        {"\"one,two\"", true, "one,two"},
        {"  \" padded \"  ", true, " padded "},
        {"\"mirt\"", true, "mirt"},
        {"\"unclosed, on", true, "unclosed, on"},
        {"\"\"", true, ""},
        {"\"a\"b", false, ""},
        {"\"a\",b", false, ""},
        {"a\"b\"", true, "a\"b\""},
    };
    for (const Case& c : cases) {
        const auto text = convertText(c.line);
        EXPECT_EQ(text.has_value(), c.ok) << '[' << c.line << ']';
        // A rejected line leaves the optional empty, so the text is read only when it was both
        // expected and delivered.
        if (text && c.ok) {
            EXPECT_EQ(*text, c.text) << '[' << c.line << ']';
        }
    }
}

// Hex and octal are taken as signed 16-bit numbers: &H8000 is 32768, which wraps to 32768 - 65536
// = -32768. A bare & means octal, so &17 is 8 + 7 = 15.
TEST(NumberConversion, AcceptedForms) {
    struct Case {
        const char* line;
        float value;
    };
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"185", 185},
        {" 185 ", 185},
        {"+7", 7},
        {"-5", -5},
        {"100.5", 100.5f},
        {".5", 0.5f},
        {"5.", 5},
        {"0.99", 0.99f},
        {"255.01", 255.01f},
        {"1E2", 100},
        {"1e+2", 100},
        {"25E-1", 2.5f},
        {"1D2", 100},
        {"1E", 1},
        {"000123", 123},
        {"1E-60", 0},
        {"3.4E38", 3.4e38f},
        {"&HFF", 255},
        {"&hff", 255},
        {"&H7FFF", 32767},
        {"&H8000", -32768},
        {"&HFFFF", -1},
        {"&O17", 15},
        {"&17", 15},
        {"&", 0},
        {"12!", 12},
        {"12#", 12},
        {"12%", 12},
        {"-32768%", -32768},
        {"12&", 12},
        {"&HFF%", 255},
        {"16777217", 16777216},  // rounded to single precision
        {"1.00000001", 1},
        {"0.1", 0.1f},
    };
    for (const Case& c : cases) {
        const NumberConversion n = convertNumber(c.line);
        EXPECT_EQ(n.error, ConversionError::None) << '[' << c.line << ']';
        EXPECT_EQ(n.value, c.value) << '[' << c.line << ']';
    }
}

// The % suffix demands a whole number from -32768 to 32767 and otherwise gives a type mismatch,
// while &H10000, one past 16 bits, is an overflow. &18 fails because 8 is no octal digit.
TEST(NumberConversion, RejectedForms) {
    struct Case {
        const char* line;
        ConversionError error;
    };
    const Case cases[] = {
        {"abc", ConversionError::RedoFromStart},      {"12abc", ConversionError::RedoFromStart},
        {"1,2", ConversionError::RedoFromStart},      {"1 2", ConversionError::RedoFromStart},
        {"-", ConversionError::RedoFromStart},        {".", ConversionError::RedoFromStart},
        {"12%%", ConversionError::RedoFromStart},     {"12!#", ConversionError::RedoFromStart},
        {"&H1G", ConversionError::RedoFromStart},     {"&18", ConversionError::RedoFromStart},
        {"-&HFF", ConversionError::RedoFromStart},    {"1E40", ConversionError::Overflow},
        {"-1E40", ConversionError::Overflow},         {"3.5E38", ConversionError::Overflow},
        {"1E99999999999", ConversionError::Overflow}, {"&H10000", ConversionError::Overflow},
        {"1.5%", ConversionError::TypeMismatch},      {"32768%", ConversionError::TypeMismatch},
        {"-32769%", ConversionError::TypeMismatch},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertNumber(c.line).error, c.error) << '[' << c.line << ']';
    EXPECT_STREQ(conversionMessage(ConversionError::Overflow), "Overflow");
    EXPECT_STREQ(conversionMessage(ConversionError::TypeMismatch), "Type mismatch");
    // Null says that this error has no message of its own.
    EXPECT_EQ(conversionMessage(ConversionError::RedoFromStart), nullptr);
}

TEST(NumberConversion, LongLinesOfDigits) {
    EXPECT_EQ(convertNumber(std::string(255, '9')).error, ConversionError::Overflow);
    EXPECT_EQ(convertNumber("." + std::string(254, '0')).value, 0);
    EXPECT_EQ(convertNumber(std::string(38, '9')).value, 1e38f);
    // Lines longer than the editor allows still convert, digit by digit.
    EXPECT_EQ(convertNumber(std::string(300, '1')).error, ConversionError::Overflow);
    // The digits alone exceed the float range, so the exponent has to be applied before narrowing:
    // 1E150 times 1E-150 is 1.
    EXPECT_EQ(convertNumber("1" + std::string(150, '0') + "E-150").value, 1);
    EXPECT_EQ(convertNumber("0." + std::string(300, '0') + "1").value, 0);
}

}  // namespace
}  // namespace vq
