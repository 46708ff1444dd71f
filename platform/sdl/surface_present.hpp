#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "display/screen_image.hpp"
#include "platform/picture_fit.hpp"

namespace vq {

// Shows the screen by scaling its colour numbers into the window's own surface,
// nearest pixel, and putting only the rectangles that changed since the last
// frame. A software renderer scales and uploads the whole window every frame;
// the circling stars change a few hundred screen pixels of it.
class SurfacePresenter {
public:
    // False when the window's surface cannot be had or is not 32 bits a pixel.
    bool open(SDL_Window* window);
    // whole: the window lost its picture (exposed, resized): put all of it.
    void show(const IndexedImage& image, bool integerScale, bool whole);

private:
    struct Band {
        int x0, y0, x1, y1;  // screen pixels [x0, x1) x [y0, y1)
    };
    void findChangedBands(const IndexedImage& image);
    void mapFit(const IndexedImage& image, bool integerScale);
    void mapColors(const IndexedImage& image);
    SDL_Rect scale(const IndexedImage& image, const Band& band);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    IndexedImage last_;  // the frame last put
    PictureRect fit_;
    int surfaceWidth_ = -1, surfaceHeight_ = -1;
    // The screen column and row each window column and row of the picture shows.
    std::vector<int> sourceColumn_, sourceRow_;
    uint32_t pixelOf_[256]{};  // each colour number in the surface's format
    std::vector<Band> bands_;
    std::vector<uint8_t> changedTiles_;  // of one row of tiles
    std::vector<SDL_Rect> rects_;
};

}  // namespace vq
