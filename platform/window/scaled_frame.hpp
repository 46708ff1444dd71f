#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "display/screen_image.hpp"
#include "platform/window/picture_fit.hpp"

namespace vq {

// A window's 32-bit pixels showing the screen as a 4:3 picture, letterboxed,
// each window pixel the nearest screen pixel; a frame scales only the tiles
// that changed since the last one and tells which rectangles of the window to
// put. The window hosts (SDL's surface, a Win32 DIB section) own the pixels.
class ScaledFrame {
public:
    struct Target {
        uint8_t* pixels = nullptr;
        std::size_t pitch = 0;  // bytes a row
        int width = 0;
        int height = 0;
    };
    // A colour in the target's pixel format.
    using MapRgb = std::function<uint32_t(uint8_t r, uint8_t g, uint8_t b)>;

    // Scales what changed into target, or all of it (whole, a new size, a new
    // palette); returns the window rectangles to put, none when nothing changed.
    // A whole frame clears the letterbox to black and returns the whole target.
    const std::vector<PictureRect>& show(const IndexedImage& image, const Target& target,
                                         bool integerScale, bool whole, const MapRgb& mapRgb);
    // The last frame was scaled whole (its one rectangle is all of the target).
    bool wasWhole() const { return wasWhole_; }

private:
    struct Band {
        int x0, y0, x1, y1;  // screen pixels [x0, x1) x [y0, y1)
    };
    void findChangedBands(const IndexedImage& image);
    void mapFit(const IndexedImage& image, bool integerScale);
    PictureRect scale(const IndexedImage& image, const Band& band);

    Target target_;
    IndexedImage last_;  // the frame last put
    PictureRect fit_;
    int targetWidth_ = -1, targetHeight_ = -1;
    // The screen column and row each window column and row of the picture shows.
    std::vector<int> sourceColumn_, sourceRow_;
    uint32_t pixelOf_[256]{};  // each colour number in the target's format
    std::vector<Band> bands_;
    std::vector<uint8_t> changedTiles_;  // of one row of tiles
    std::vector<PictureRect> rects_;
    bool wasWhole_ = false;
};

}  // namespace vq
