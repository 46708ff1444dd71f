#pragma once

#include <cstdint>

namespace vq {

// The VGA's code page 437 fonts, generated at build time from the console fonts.
// One byte a glyph row, bit 7 the leftmost pixel.
extern const uint8_t kGlyphs8x16[256][16];
extern const uint8_t kGlyphs8x8[256][8];

}  // namespace vq
