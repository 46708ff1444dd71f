#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/display_state.hpp"

namespace vq {

// The screen as shown, 8 bits a component: 320x200, 640x200, 640x480, or
// 640x400 for the text page drawn with the 8x16 glyphs.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3
};

// Blinking text shows in its visible phase when blinkOn is true.
void renderScreen(const DisplayState& display, RgbImage& image, bool blinkOn = true);

// A 6-bit palette component as 8 bits: round(v x 255 / 63).
inline uint8_t expandComponent(uint8_t v) {
    return static_cast<uint8_t>((v * 255 + 31) / 63);
}

}  // namespace vq
