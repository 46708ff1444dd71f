#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "display/screen_image.hpp"
#include "platform/picture_fit.hpp"

namespace vq {

// Shows the screen by scaling it into the window's own surface, nearest pixel,
// as the renderer would, and putting only the rectangle that changed since the
// last frame. A software renderer scales and uploads the whole window every
// frame; the circling stars change a few hundred screen pixels of it.
class SurfacePresenter {
public:
    // False when the window's surface cannot be had or is not 32 bits a pixel.
    bool open(SDL_Window* window);
    // whole: the window lost its picture (exposed, resized): put all of it.
    void show(const RgbImage& image, bool integerScale, bool whole);

private:
    bool changedRect(const RgbImage& image, int& x0, int& y0, int& x1, int& y1) const;
    void mapFit(const RgbImage& image, bool integerScale);
    void scaleRows(const RgbImage& image, int x0, int y0, int x1, int y1);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    RgbImage last_;  // the frame last put
    PictureRect fit_;
    int surfaceWidth_ = -1, surfaceHeight_ = -1, imageWidth_ = -1, imageHeight_ = -1;
    // The screen column and row each window column and row of the picture shows.
    std::vector<int> sourceColumn_, sourceRow_;
    std::vector<uint32_t> row_;  // one screen row in the surface's format
};

}  // namespace vq
