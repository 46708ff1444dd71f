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
    // A text page's colour numbers on the way to rgb, kept for the next frame so
    // a frame costs no allocation; kept with the image rather than one a thread,
    // as MinGW's threads free a thread's own objects before their destructors run.
    std::vector<uint8_t> textIndexes;
};

// An image with a transparent ground, such as a picture's icon.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width x height x 4, straight alpha
};

// The same screen as colour numbers and the colours they stand for: what a
// palette PNG holds, a third of the bytes of the RGB image.
struct IndexedImage {
    int width = 0;
    int height = 0;
    int colors = 0;               // entries 0 to colors - 1 may be used
    std::vector<uint8_t> pixels;  // width x height colour numbers
    uint8_t rgbOf[256][3]{};      // each colour number's 8-bit components
};

// Blinking text shows in its visible phase when blinkOn is true.
void renderScreen(const DisplayState& display, RgbImage& image, bool blinkOn = true);
void renderIndexed(const DisplayState& display, IndexedImage& image, bool blinkOn = true);
// One cell of a text page as colour numbers (attributes 0 to 15), written at its
// place in a page of 640 x 400 colour numbers: what renderIndexed gives there.
void indexTextCell(const DisplayState& display, int row, int column, bool blinkOn, uint8_t* page);
// The colours of an indexed screen, as renderScreen gives them.
void expandColors(const IndexedImage& indexed, RgbImage& image);

// A 6-bit palette component as 8 bits: round(v x 255 / 63).
inline uint8_t expandComponent(uint8_t v) {
    return static_cast<uint8_t>((v * 255 + 31) / 63);
}

}  // namespace vq
