/*
 * Turns the display state into pictures, either as RGB bytes or as colour numbers with a table of
 * their colours. A graphics screen's pixels are already colour numbers and are used as they stand,
 * while a text page is first drawn cell by cell into a page of 640 x 400 colour numbers. The
 * palette is expanded anew on each render, so a changed palette shows in the next picture.
 * renderScreen goes all the way to RGB; renderIndexed stops at colour numbers, which expandColors
 * can finish later without the display.
 */
#include "display/screen_image.hpp"

#include <algorithm>
#include <cstring>

#include "display/glyph_row_mask.hpp"
#include "display/glyphs.hpp"

namespace vq {

void indexTextCell(const DisplayState& d, int row, int column, bool blinkOn, uint8_t* pixels) {
    // A 40-column page is drawn with doubled pixels so it fills the same 640 x 400.
    const int pixelWidth = 640 / (d.columns() * 8);
    const TextCell& cell = d.cell(row, column);
    const uint8_t fg = cell.attribute & 15;
    const uint8_t bg = (cell.attribute >> 4) & 7;
    // Bit 7 of the attribute is the blink flag, which is why the background above has three bits,
    // 0 to 7. In the dark phase the cell is drawn as plain background.
    const bool hidden = (cell.attribute & 0x80) && !blinkOn;
    const uint8_t* glyph = kGlyphs8x16[cell.character];
    // Rows and columns count from 1 and turn straight into an offset, so the caller keeps them on
    // the page. Row 2, column 3 starts at 10240 + 16 = 10256 with 80 columns, and at 10240 + 32 =
    // 10272 with 40.
    uint8_t* out = pixels + static_cast<size_t>(row - 1) * 16 * 640 +
                   static_cast<size_t>(column - 1) * 8 * pixelWidth;
    for (int y = 0; y < 16; ++y, out += 640) {
        const uint8_t ink = hidden ? 0 : glyph[y];
        if (pixelWidth == 1) {
            const uint64_t mask = glyphRowMask(ink);
            // The mask takes the foreground where its bits are set and the background elsewhere,
            // eight pixels in one step. The memcpy stores them whatever the alignment of out.
            const uint64_t eight = (mask & (fg * kEveryByte)) | (~mask & (bg * kEveryByte));
            std::memcpy(out, &eight, 8);
            continue;
        }
        // With doubled pixels x runs to 15 and x / 2 picks the bit: 0 and 1 both test 0x80, 14 and
        // 15 both test 0x01.
        for (int x = 0; x < 8 * pixelWidth; ++x)
            out[x] = (ink & (0x80 >> (x / pixelWidth))) ? fg : bg;
    }
}

namespace {

void indexText(const DisplayState& d, uint8_t* pixels, bool blinkOn) {
    for (int row = 1; row <= kTextRows; ++row)
        for (int column = 1; column <= d.columns(); ++column)
            indexTextCell(d, row, column, blinkOn, pixels);
}

void expandPalette(const DisplayState& d, uint8_t (&rgbOf)[256][3]) {
    for (int i = 0; i < 256; ++i) {
        rgbOf[i][0] = expandComponent(d.palette[i].red);
        rgbOf[i][1] = expandComponent(d.palette[i].green);
        rgbOf[i][2] = expandComponent(d.palette[i].blue);
    }
}

// The table has an entry for each value a byte can hold, so no colour number needs a range check.
// The output must have room for three bytes a pixel.
void expandPixels(const uint8_t* pixels, size_t count, const uint8_t (&rgbOf)[256][3],
                  uint8_t* out) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* c = rgbOf[pixels[i]];
        *out++ = c[0];
        *out++ = c[1];
        *out++ = c[2];
    }
}

}  // namespace

void renderIndexed(const DisplayState& d, IndexedImage& image, bool blinkOn) {
    image.width = d.isGraphics() ? d.width() : 640;
    image.height = d.isGraphics() ? d.height() : 400;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    image.pixels.resize(count);
    expandPalette(d, image.rgbOf);
    if (!d.isGraphics()) {
        indexText(d, image.pixels.data(), blinkOn);
        // Foregrounds reach 15 and backgrounds 7, so a text page needs no scan of its pixels.
        image.colors = 16;
        return;
    }
    std::copy_n(d.pixels.begin(), count, image.pixels.begin());
    // Every bit any colour number sets, a word at a time: the colours in use fit
    // below the next power of two.
    uint64_t bits = 0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, &image.pixels[i], 8);
        bits |= word;
    }
    for (; i < count; ++i) bits |= image.pixels[i];
    uint8_t used = 0;
    // Folds the eight byte positions of the word into one byte. Colour numbers 4 and 9 give 13,
    // and the doubling below then stops at 16; a screen of only 0 gives 1, and 255 gives 256.
    for (int k = 0; k < 8; ++k) used |= static_cast<uint8_t>(bits >> (8 * k));
    image.colors = 1;
    while (image.colors <= used) image.colors *= 2;
}

void expandColors(const IndexedImage& indexed, RgbImage& image) {
    image.width = indexed.width;
    image.height = indexed.height;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    image.rgb.resize(count * 3);
    expandPixels(indexed.pixels.data(), count, indexed.rgbOf, image.rgb.data());
}

void renderScreen(const DisplayState& d, RgbImage& image, bool blinkOn) {
    image.width = d.isGraphics() ? d.width() : 640;
    image.height = d.isGraphics() ? d.height() : 400;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    image.rgb.resize(count * 3);
    uint8_t rgbOf[256][3];
    expandPalette(d, rgbOf);
    if (d.isGraphics()) {
        expandPixels(d.pixels.data(), count, rgbOf, image.rgb.data());
        return;
    }
    // Text needs this page in between because its cells are drawn out of pixel order; graphics
    // pixels are expanded straight from the display.
    image.textIndexes.resize(count);
    indexText(d, image.textIndexes.data(), blinkOn);
    expandPixels(image.textIndexes.data(), count, rgbOf, image.rgb.data());
}

}  // namespace vq
