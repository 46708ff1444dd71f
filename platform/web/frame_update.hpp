#pragma once

#include <cstdint>
#include <vector>

#include "display/screen_image.hpp"

namespace vq {

// The page's copy of the screen, RGBA as a canvas takes it, brought up to date
// from each new frame tile by tile, with the rectangles that changed: the page
// puts only those on its canvas, and the browser redraws only them. A page of
// circling stars changes a few tiles along its edges a frame, not the screen.
class FrameUpdate {
public:
    static constexpr int kTileWidth = 32;
    static constexpr int kTileHeight = 16;

    struct Rect {
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    static_assert(sizeof(Rect) == 4 * sizeof(int32_t), "the page reads rectangles as 4 numbers");

    // The rectangles of the frame that differ from the last one (runs of
    // changed tiles along a row of tiles); the whole frame when its size
    // changed or when asked to.
    const std::vector<Rect>& update(const RgbImage& frame, bool whole);

    const uint8_t* rgba() const { return rgba_.data(); }

private:
    bool copyTile(const RgbImage& frame, int x0, int y0, int x1, int y1);

    std::vector<uint8_t> rgba_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Rect> changed_;
};

}  // namespace vq
