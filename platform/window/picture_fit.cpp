#include "platform/window/picture_fit.hpp"

#include <algorithm>
#include <cmath>

namespace vq {

PictureRect fitPicture(int outputWidth, int outputHeight, int screenWidth, int screenHeight,
                       bool integerScale) {
    PictureRect r;
    if (outputWidth <= 0 || outputHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return r;
    if (integerScale) {
        // Output pixels across one screen pixel for each output pixel down it.
        const double widthPerHeight = 4.0 * screenHeight / (3.0 * screenWidth);
        for (int down = outputHeight / screenHeight; down >= 1; --down) {
            const int across = std::max(1, static_cast<int>(std::lround(down * widthPerHeight)));
            if (across * screenWidth > outputWidth) continue;
            r.width = across * screenWidth;
            r.height = down * screenHeight;
            r.x = (outputWidth - r.width) / 2;
            r.y = (outputHeight - r.height) / 2;
            return r;
        }
        // A window too small for one whole block per pixel shrinks as a plain 4:3.
    }
    r.width = std::min(outputWidth, outputHeight * 4 / 3);
    r.height = std::min(outputHeight, r.width * 3 / 4);
    r.x = (outputWidth - r.width) / 2;
    r.y = (outputHeight - r.height) / 2;
    return r;
}

}  // namespace vq
