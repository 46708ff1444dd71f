#pragma once

#include <SDL.h>

#include <vector>

#include "display/screen_image.hpp"
#include "platform/window/scaled_frame.hpp"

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
    SDL_Window* window_ = nullptr;
    ScaledFrame frame_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace vq
