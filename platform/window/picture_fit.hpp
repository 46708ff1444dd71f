#pragma once

namespace vq {

// Where the screen goes in a window: every mode fills a 4:3 picture, as on a
// CRT, so 320x200 and 640x200 get tall pixels and a circle stays round.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest 4:3 picture centred in the output (letterboxed). With
// integerScale every screen pixel becomes a whole block of output pixels, the
// block's shape as close to the 4:3 picture's as whole numbers allow.
PictureRect fitPicture(int outputWidth, int outputHeight, int screenWidth, int screenHeight,
                       bool integerScale);

}  // namespace vq
