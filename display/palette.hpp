#pragma once

#include <array>
#include <cstdint>

namespace vq {

// One palette entry: three 6-bit components, 0..63.
struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const PaletteEntry&) const = default;
};

using Palette = std::array<PaletteEntry, 256>;

// The 16 colours of the text modes and of entries 0..15 in modes 12 and 13.
const std::array<PaletteEntry, 16>& standardColors();
// The VGA's power-on 256-colour palette of mode 13.
const Palette& standardVgaPalette();

}  // namespace vq
