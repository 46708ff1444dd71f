#include "platform/number_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace vq {
namespace {

// The browser's build writes demos without std::to_chars: every number must
// come out as the desktop's std::to_chars writes it.
std::string hexByCharconv(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    return "0x" + std::string(buffer, r.ptr);
}

std::string shortestByCharconv(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::vector<double> samples() {
    std::vector<double> values = {
        0,    1,       3,       0.5,     0.1,   40,       185,
        12.5, 100,     1000,    1e4,     1e5,   1e6,      123456,
        1e-5, 0.0001,  1e15,    1e16,    1e17,  1e21,     1.5e-7,
        7.9,  1.0 / 3, 2.0 / 3, 0.98867, 1e300, 4.9e-324, 2.2250738585072014e-308};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> seconds(0, 4000);
    for (int i = 0; i < 2000; ++i) values.push_back(seconds(random));
    for (int i = 0; i < 2000; ++i) {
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
        if (v >= 1e-300 || v == 0) {  // a subnormal's decimal reads as out of range
            ASSERT_TRUE(parseUnsignedNumber(decimal, back)) << decimal;
            ASSERT_EQ(back, v) << decimal;
        }
    }
}

TEST(DemoNumbers, ReadsOnlyWholeFiniteNumbersWithoutASign) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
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
