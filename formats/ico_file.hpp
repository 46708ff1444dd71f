#pragma once

#include <string>
#include <vector>

#include "display/screen_image.hpp"

namespace vq {

// Writes the images as one Windows icon file, in the order given, each square
// and 1 to 256 pixels a side. One under 256 is a 32-bit bitmap with straight
// alpha and the one-bit mask that drawing without alpha uses (set where a pixel
// is wholly transparent); a 256 is kept as a PNG, as Windows reads that size
// since Vista, at a fraction of its bitmap's quarter megabyte. The file appears
// whole or not at all; false with "cannot write PATH: reason" in error.
bool writeIco(const std::string& path, const std::vector<RgbaImage>& images, std::string& error);

}  // namespace vq
