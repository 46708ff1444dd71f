#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace vq {

// Byte x of the mask of glyph row b is 0xFF where bit 7 - x of b is set, 0
// elsewhere, leftmost pixel first in memory: with a colour in every byte
// (colour * kEveryByte) a glyph row's eight pixels take one AND.
inline constexpr std::array<std::array<uint8_t, 8>, 256> kGlyphRowMasks = [] {
    std::array<std::array<uint8_t, 8>, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFF : 0;
    return masks;
}();

inline constexpr uint64_t kEveryByte = 0x0101010101010101;

inline uint64_t glyphRowMask(uint8_t bits) {
    uint64_t mask = 0;
    std::memcpy(&mask, kGlyphRowMasks[bits].data(), sizeof mask);
    return mask;
}

}  // namespace vq
