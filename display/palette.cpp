/*
 * Holds two fixed colour tables in 6-bit components: 16 base colours, and a 256-entry palette that
 * starts with those 16, goes on with a grey ramp and then with computed colour wheels. Each table
 * is a function-local static, set up on the first call and shared by all callers as a constant.
 */
#include "display/palette.hpp"

namespace vq {

const std::array<PaletteEntry, 16>& standardColors() {
    static const std::array<PaletteEntry, 16> colors = {{
        {0, 0, 0},
        {0, 0, 42},
        {0, 42, 0},
        {0, 42, 42},
        {42, 0, 0},
        {42, 0, 42},
        {42, 21, 0},
        {42, 42, 42},
        {21, 21, 21},
        {21, 21, 63},
        {21, 63, 21},
        {21, 63, 63},
        {63, 21, 21},
        {63, 21, 63},
        {63, 63, 21},
        {63, 63, 63},
    }};
    return colors;
}

namespace {

// The components of a block run between low and high; a, b and c are the rising steps between
// them.
struct WheelBlock {
    uint8_t high, low, a, b, c;
};

Palette buildVgaPalette() {
    Palette palette{};
    for (int i = 0; i < 16; ++i) palette[i] = standardColors()[i];

    constexpr uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) palette[16 + i] = {greys[i], greys[i], greys[i]};

    // Nine blocks walk the colour wheel from blue through magenta, red, yellow,
    // green and cyan back towards blue, at three brightnesses and three saturations.
    constexpr WheelBlock blocks[9] = {
        {63, 0, 16, 31, 47}, {63, 31, 39, 47, 55}, {63, 45, 49, 54, 58},
        {28, 0, 7, 14, 21},  {28, 14, 17, 21, 24}, {28, 20, 22, 24, 26},
        {16, 0, 4, 8, 12},   {16, 8, 10, 12, 14},  {16, 11, 12, 13, 15},
    };
    int entry = 32;
    for (const WheelBlock& k : blocks) {
        const uint8_t hi = k.high, lo = k.low, a = k.a, b = k.b, c = k.c;
        // One component moves at a time while the others rest at hi or lo: in the first block
        // entry 32 is {0, 0, 63}, 33 is {16, 0, 63} and 36 reaches {63, 0, 63}. Nine blocks of 24
        // take entry from 32 to 248.
        const PaletteEntry wheel[24] = {
            {lo, lo, hi}, {a, lo, hi}, {b, lo, hi},  {c, lo, hi}, {hi, lo, hi}, {hi, lo, c},
            {hi, lo, b},  {hi, lo, a}, {hi, lo, lo}, {hi, a, lo}, {hi, b, lo},  {hi, c, lo},
            {hi, hi, lo}, {c, hi, lo}, {b, hi, lo},  {a, hi, lo}, {lo, hi, lo}, {lo, hi, a},
            {lo, hi, b},  {lo, hi, c}, {lo, hi, hi}, {lo, c, hi}, {lo, b, hi},  {lo, a, hi},
        };
        for (const PaletteEntry& e : wheel) palette[entry++] = e;
    }
    // Entries 248..255 stay black.
    return palette;
}

}  // namespace

const Palette& standardVgaPalette() {
    static const Palette palette = buildVgaPalette();
    return palette;
}

}  // namespace vq
