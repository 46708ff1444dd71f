#include "platform/web/frame_update.hpp"

#include <algorithm>

namespace vq {

// Copies one tile, and says whether any of its pixels changed.
bool FrameUpdate::copyTile(const RgbImage& frame, int x0, int y0, int x1, int y1) {
    bool changed = false;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* from = frame.rgb.data() + (static_cast<size_t>(y) * width_ + x0) * 3;
        uint8_t* to = rgba_.data() + (static_cast<size_t>(y) * width_ + x0) * 4;
        for (int x = x0; x < x1; ++x, from += 3, to += 4) {
            if (to[0] == from[0] && to[1] == from[1] && to[2] == from[2]) continue;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            changed = true;
        }
    }
    return changed;
}

const std::vector<FrameUpdate::Rect>& FrameUpdate::update(const RgbImage& frame, bool whole) {
    changed_.clear();
    if (frame.width != width_ || frame.height != height_) {
        width_ = frame.width;
        height_ = frame.height;
        // Opaque black: every pixel's alpha stays 255 from here on.
        rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        for (size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
        whole = true;
    }
    for (int y0 = 0; y0 < height_; y0 += kTileHeight) {
        const int y1 = std::min(y0 + kTileHeight, height_);
        for (int x0 = 0; x0 < width_; x0 += kTileWidth) {
            const int x1 = std::min(x0 + kTileWidth, width_);
            if (!copyTile(frame, x0, y0, x1, y1)) continue;
            Rect* last = changed_.empty() ? nullptr : &changed_.back();
            if (last && last->y == y0 && last->x + last->width == x0)
                last->width = x1 - last->x;
            else
                changed_.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
        }
    }
    if (whole && width_ > 0 && height_ > 0) changed_.assign(1, Rect{0, 0, width_, height_});
    return changed_;
}

}  // namespace vq
