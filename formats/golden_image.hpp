#pragma once

#include <cstdint>
#include <string>

#include "display/screen_image.hpp"

namespace vq {

// Where two images of the same size differ: how many pixels, and the smallest
// rectangle that holds them all (inclusive corners).
struct ImageDifference {
    int64_t pixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
};
ImageDifference differenceOf(const RgbImage& expected, const RgbImage& actual);

// Is the suite rewriting its golden images (VQ_WRITE_GOLDEN=1)?
bool rewritingGoldens();

// The file a failed comparison leaves the actual screen in: NAME.actual.png
// beside NAME.png.
std::string actualImagePath(const std::string& goldenPath);

// Compares the screen with the golden PNG at the path; returns "" when they are
// equal, or what differs (the screen then goes to actualImagePath). When
// rewriting, a golden that differs (or is missing) is replaced by the screen.
std::string checkGoldenImage(const std::string& goldenPath, const RgbImage& actual);

}  // namespace vq
