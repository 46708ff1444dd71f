#include "display/screen_image.hpp"

#include "display/glyphs.hpp"

namespace vq {

namespace {

void renderText(const DisplayState& d, RgbImage& image, bool blinkOn) {
    // A 40-column page is drawn with doubled pixels so it fills the same 640 x 400.
    const int columns = d.columns();
    const int pixelWidth = 640 / (columns * 8);
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const TextCell& cell = d.cell(row, column);
            const PaletteEntry fg = d.palette[cell.attribute & 15];
            const PaletteEntry bg = d.palette[(cell.attribute >> 4) & 7];
            const bool hidden = (cell.attribute & 0x80) && !blinkOn;
            const uint8_t* glyph = kGlyphs8x16[cell.character];
            for (int y = 0; y < 16; ++y) {
                uint8_t* out = &image.rgb[((static_cast<size_t>(row - 1) * 16 + y) * 640 +
                                           static_cast<size_t>(column - 1) * 8 * pixelWidth) *
                                          3];
                for (int x = 0; x < 8 * pixelWidth; ++x) {
                    const bool ink = !hidden && (glyph[y] & (0x80 >> (x / pixelWidth)));
                    const PaletteEntry& c = ink ? fg : bg;
                    *out++ = expandComponent(c.red);
                    *out++ = expandComponent(c.green);
                    *out++ = expandComponent(c.blue);
                }
            }
        }
    }
}

}  // namespace

void renderScreen(const DisplayState& d, RgbImage& image, bool blinkOn) {
    image.width = d.isGraphics() ? d.width() : 640;
    image.height = d.isGraphics() ? d.height() : 400;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    if (!d.isGraphics()) {
        renderText(d, image, blinkOn);
        return;
    }
    uint8_t rgbOf[256][3];
    for (int i = 0; i < 256; ++i) {
        rgbOf[i][0] = expandComponent(d.palette[i].red);
        rgbOf[i][1] = expandComponent(d.palette[i].green);
        rgbOf[i][2] = expandComponent(d.palette[i].blue);
    }
    uint8_t* out = image.rgb.data();
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* c = rgbOf[d.pixels[i]];
        *out++ = c[0];
        *out++ = c[1];
        *out++ = c[2];
    }
}

}  // namespace vq
