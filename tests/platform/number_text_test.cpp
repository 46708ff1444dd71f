/*
 * Checks the program's own writing and reading of numbers against the standard library. The
 * doubles from samples() are written in hexadecimal and in decimal, compared with what
 * std::to_chars gives, and parsed back to the same value. Random decimals are read and compared
 * with std::strtod, while tables of chosen texts cover rounding, the ends of the double's range,
 * signs and malformed input. The random generators have fixed seeds, so a failing run can be
 * repeated.
 */
#include "platform/number_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vq {
namespace {

// The browser's build writes demos without std::to_chars: every number must
// come out as the desktop's std::to_chars writes it.
std::string hexByCharconv(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    // std::to_chars writes neither the 0x nor a closing zero, so the prefix is added and r.ptr
    // marks the end. A negative value would come out as 0x-1p+0, so the values compared here must
    // not be negative.
    return "0x" + std::string(buffer, r.ptr);
}

std::string shortestByCharconv(double v) {
    char buffer[64];
    // Without a format std::to_chars picks the shortest text that reads back as the same double,
    // fixed or scientific.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::vector<double> samples() {
    std::vector<double> values = {
        0, 1, 3, 0.5, 0.1, 40, 185, 12.5, 100, 1000, 1e4, 1e5, 1e6, 123456, 1e-5, 0.0001, 1e15,
        1e16, 1e17, 1e21, 1.5e-7, 7.9, 1.0 / 3, 2.0 / 3, 0.98867, 1e300, 4.9e-324,
        2.2250738585072014e-308,
        // whole numbers on both sides of 2^53, the largest a double holds every one of
        9007199254740991.0, 9007199254740992.0, 9007199254740994.0, 4503599627370497.0, 120000,
        1200000, 10000000000};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> seconds(0, 4000);
    for (int i = 0; i < 2000; ++i) values.push_back(seconds(random));
    // The shift leaves 53 random bits, which a double holds exactly, and ldexp divides them by 2^0
    // to 2^53 without rounding: 3 with an exponent of -1 gives 1.5.
    for (int i = 0; i < 2000; ++i)
        values.push_back(
            std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 54)));
    for (int i = 0; i < 2000; ++i) {
        // Random bits reach every magnitude, down to the subnormals, which a uniform draw from 0
        // to 4000 hardly ever would. Clearing bit 63 drops the sign, which parseUnsignedNumber
        // refuses.
        uint64_t bits = random() & ~(uint64_t{1} << 63);
        if (((bits >> 52) & 0x7ff) == 0x7ff) continue;  // no infinities or NaNs
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    return values;
}

TEST(DemoNumbers, WritesAsTheDesktopsCharconvAndReadsBackExactly) {
    for (const double v : samples()) {
        const std::string hex = exactHexNumber(v), decimal = shortestDecimal(v);
        ASSERT_EQ(hex, hexByCharconv(v));
        ASSERT_EQ(decimal, shortestByCharconv(v));
        double back = -1;
        ASSERT_TRUE(parseUnsignedNumber(hex, back)) << hex;
        ASSERT_EQ(back, v) << hex;
        ASSERT_TRUE(parseUnsignedNumber(decimal, back)) << decimal;
        ASSERT_EQ(back, v) << decimal;
    }
}

// Decimals of every length and size read as the nearest double, as glibc's
// strtod (correctly rounded) reads them where it reads them at all.
TEST(DemoNumbers, ReadsAnyDecimalAsTheNearestDouble) {
    std::mt19937_64 random(29);
    for (int i = 0; i < 10000; ++i) {
        std::string text;
        // Every tenth text may have up to 900 digits, far more than the 17 that tell two doubles
        // apart, so the tail can still decide the rounding.
        const int digits = 1 + static_cast<int>(random() % (i % 10 == 0 ? 900 : 40));
        for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
        // The point goes before some digit, never after the last: in 123, position 0 gives .123
        // and position 2 gives 12.3.
        if (random() % 2) text.insert(random() % text.size(), ".");
        // Exponents run from -360 to 339, past both ends of the double's range.
        text += "e" + std::to_string(static_cast<int>(random() % 700) - 360);
        const double want = std::strtod(text.c_str(), nullptr);
        double got = -1;
        const bool read = parseUnsignedNumber(text, got);
        // Two results must be refused: infinity, and a zero that stands for a nonzero number. For
        // 0.001e-360 strtod gives 0, and the first nonzero digit, at index 4, lies before the e at
        // index 5: an underflow. In 00.0e5 that digit comes after the e, so it is a true zero and
        // must be read.
        if (std::isinf(want) ||
            (want == 0 && text.find_first_not_of("0.e-+", 0) < text.find('e'))) {
            ASSERT_FALSE(read) << text;
        } else {
            ASSERT_TRUE(read) << text;
            ASSERT_EQ(got, want) << text;
        }
    }
}

TEST(DemoNumbers, ReadsTheEdgesOfTheDoublesAlike) {
    const double least = std::numeric_limits<double>::denorm_min();
    const double largest = std::numeric_limits<double>::max();
    const std::string zeros(1000, '0');
    struct Case {
        std::string text;
        bool read;
        double value;
    };
    // The 1000 zeros put the deciding digit far back. 9007199254740993 is 2^53 + 1, midway between
    // two doubles; a 1 behind the zeros lifts it to 9007199254740994. In the hexadecimal twin 1001
    // digits of 4 bits follow, which p-4004 scales away again.
    const Case cases[] = {
        {"4.9e-324", true, least},
        {"0x1p-1074", true, least},
        {"2.4703282292062328e-324", true, least},  // just above half the least
        {"2.4703282292062327e-324", false, 0},     // just below: nothing but 0
        {"0x1p-1075", false, 0},                   // half, to the even 0
        {"0x1.8p-1075", true, least},
        {"2.2250738585072011e-308", true, 0x0.fffffffffffffp-1022},
        {"1.7976931348623157e308", true, largest},
        {"1.7976931348623158e308", true, largest},
        {"1.7976931348623159e308", false, 0},
        {"0x1.fffffffffffffp1023", true, largest},
        {"0x1.fffffffffffff7ffp1023", true, largest},
        {"0x1.fffffffffffff8p1023", false, 0},
        {"9007199254740993", true, 9007199254740992.0},  // halfway, to the even
        {"9007199254740993." + zeros + "1", true, 9007199254740994.0},
        {"9007199254740995", true, 9007199254740996.0},
        {"0x20000000000001", true, 9007199254740992.0},
        {"0x20000000000001" + zeros + "1p-4004", true, 9007199254740994.0},
        {"0x10000000000000001", true, 18446744073709551616.0},
        {"0." + zeros + "1e1001", true, 1},
        {"1" + zeros + "e-1000", true, 1},
        {zeros + "3.25", true, 3.25},
        {"0e999999999999999999999", true, 0},
        {"1e-99999999999999999999", false, 0},
        {"0x0.000p+0", true, 0},
        {"7.e-2", true, 0.07},
        {"0x.8P-3", true, 0.0625},
        {"1e+0000000000000000000000003", true, 1000},
    };
    for (const Case& c : cases) {
        double out = -1;
        EXPECT_EQ(parseUnsignedNumber(c.text, out), c.read) << c.text.substr(0, 60);
        if (c.read) {
            EXPECT_EQ(out, c.value) << c.text.substr(0, 60);
        }
    }
    // A sign only where it is taken: '-', never '+'.
    double out = 0;
    EXPECT_TRUE(parseNumber("-2.5", out, NumberSign::MinusAllowed));
    EXPECT_EQ(out, -2.5);
    EXPECT_TRUE(parseNumber("-0", out, NumberSign::MinusAllowed));
    // -0 equals 0 under ==, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(out));
    EXPECT_FALSE(parseNumber("+1", out, NumberSign::MinusAllowed));
    EXPECT_FALSE(parseNumber("--1", out, NumberSign::MinusAllowed));
    EXPECT_FALSE(parseNumber("-", out, NumberSign::MinusAllowed));
    EXPECT_FALSE(parseNumber("-1", out, NumberSign::None));
}

TEST(DemoNumbers, ReadsOnlyWholeFiniteNumbersWithoutASign) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    // The whole text must be the number: strtod would skip the space in " 1" and take 12 from
    // 12abc, but both are refused here.
    const Case cases[] = {
        {"3", true, 3},          {"2.5", true, 2.5},    {"1e3", true, 1000},    {".5", true, 0.5},
        {"0x1.8p+1", true, 3},   {"0X1p-1", true, 0.5}, {"0xa", true, 10},      {"", false, 0},
        {"-1", false, 0},        {"+1", false, 0},      {" 1", false, 0},       {"1 ", false, 0},
        {"1e", false, 0},        {"0x", false, 0},      {"0x-1", false, 0},     {"0xg", false, 0},
        {"inf", false, 0},       {"nan", false, 0},     {"infinity", false, 0}, {"1e999", false, 0},
        {"0x1p+9999", false, 0}, {"1e-999", false, 0},  {"1,5", false, 0},      {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        double out = -1;
        EXPECT_EQ(parseUnsignedNumber(c.text, out), c.read) << '"' << c.text << '"';
        if (c.read) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace vq
