/*
 * Checks the two glyph tables row by row against shapes written out by hand. Both tables are
 * indexed by character code and then by pixel row, with one byte for eight pixels. The 8x8 cases
 * compare raw bytes, while the 8x16 ones use a drawn picture for the digit and bytes for the line
 * characters and the yen sign.
 */
#include "display/glyphs.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace vq {
namespace {

std::string picture8x16(int code) {
    std::string s;
    for (int y = 0; y < 16; ++y) {
        // The mask starts at 0x80 and moves right with x, so the top bit is the leftmost pixel:
        // 0x18 becomes "...##...".
        for (int x = 0; x < 8; ++x) s += (kGlyphs8x16[code][y] & (0x80 >> x)) ? '#' : '.';
        s += '\n';
    }
    return s;
}

// Rows of the VGA's 8x8 glyphs as the game prints them, bit 7 leftmost.
TEST(Glyphs, EightByEightShapes) {
    const std::pair<int, std::array<uint8_t, 8>> cases[] = {
        {1, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},    // outlined face
        {2, {0x7E, 0xFF, 0xDB, 0xFF, 0xC3, 0xE7, 0xFF, 0x7E}},    // filled face, the menu cursor
        {3, {0x6C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x10, 0x00}},    // heart
        {6, {0x10, 0x38, 0x7C, 0xFE, 0xFE, 0x7C, 0x10, 0x38}},    // spade
        {15, {0x18, 0xDB, 0x3C, 0xE7, 0xE7, 0x3C, 0xDB, 0x18}},   // sun
        {157, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x18}},  // yen, from the western font
        {179, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
        {186, {0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36}},
        {205, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}},
        {237, {0x06, 0x0C, 0x7E, 0xDB, 0xDB, 0x7E, 0x60, 0xC0}},
    };
    // The code and row are streamed into the message, since the loop alone would not show which
    // glyph failed.
    for (const auto& [code, rows] : cases)
        for (int y = 0; y < 8; ++y) EXPECT_EQ(kGlyphs8x8[code][y], rows[y]) << code << " row " << y;
}

TEST(Glyphs, EightBySixteenShapes) {
    EXPECT_EQ(picture8x16('1'),
              "........\n........\n...##...\n..###...\n.####...\n...##...\n...##...\n...##...\n"
              "...##...\n...##...\n...##...\n.######.\n........\n........\n........\n........\n");
    // The line characters have the same byte in all 16 rows, so bars in cells stacked on each
    // other join without a gap.
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(kGlyphs8x16[179][y], 0x18) << y;
        EXPECT_EQ(kGlyphs8x16[186][y], 0x36) << y;
    }
    const uint8_t yen[16] = {0,    0,    0xC3, 0x66, 0x3C, 0x18, 0xFF, 0x18,
                             0xFF, 0x18, 0x18, 0x18, 0,    0,    0,    0};
    for (int y = 0; y < 16; ++y) EXPECT_EQ(kGlyphs8x16[157][y], yen[y]) << y;
}

}  // namespace
}  // namespace vq
