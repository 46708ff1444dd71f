/*
 * Turns an indexed screen image into 32-bit window pixels and reports which window rectangles need
 * putting. A frame enters at show, which decides between a whole redraw and a partial one. A
 * partial frame is compared with the copy kept from the last scaled frame, and the tiles that
 * differ are merged into bands of screen pixels. Scaling then maps a band to window pixels through
 * two lookup tables, one for columns and one for rows, which are rebuilt when the target or image
 * changes size or the pixel buffer moves. The kept copy is replaced after scaling, since the
 * comparison needs the old one.
 */
#include "platform/window/scaled_frame.hpp"

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

// The screen pixel whose area holds the centre of output pixel i, as a
// nearest-pixel texture lookup picks it.
int nearestSource(int i, int outputSize, int sourceSize) {
    // Works in doubled units so the half-pixel centre stays an integer. With 320 source pixels
    // over 960, i = 2 gives 5 * 320 / 1920 = 0 and i = 3 gives 7 * 320 / 1920 = 1. The 64-bit
    // product keeps large sizes from overflowing, and the result stays below sourceSize for i
    // below outputSize.
    return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * sourceSize /
                            (2 * static_cast<int64_t>(outputSize)));
}

// The first output pixel that shows source pixel s or a later one.
int firstShowing(const std::vector<int>& sources, int s) {
    // The binary search relies on nearestSource never decreasing as i grows. An s equal to the
    // source size yields the table's length, so a band's exclusive end needs no special case.
    return static_cast<int>(std::lower_bound(sources.begin(), sources.end(), s) - sources.begin());
}

// Changes are found in tiles of this many screen pixels a side; neighbouring
// changed tiles in a row, and runs of the same width in the rows below, make one
// rectangle, each one request to the window system.
constexpr int kTile = 16;

}  // namespace

void ScaledFrame::mapFit(const IndexedImage& image, bool integerScale) {
    fit_ = fitPicture(target_.width, target_.height, image.width, image.height, integerScale);
    sourceColumn_.resize(static_cast<size_t>(std::max(fit_.width, 0)));
    sourceRow_.resize(static_cast<size_t>(std::max(fit_.height, 0)));
    for (int x = 0; x < fit_.width; ++x)
        sourceColumn_[static_cast<size_t>(x)] = nearestSource(x, fit_.width, image.width);
    for (int y = 0; y < fit_.height; ++y)
        sourceRow_[static_cast<size_t>(y)] = nearestSource(y, fit_.height, image.height);
}

// Needs last_ to have the image's size, which show ensures by redrawing whole on a size change.
// Sizes that are not multiples of 16 end in a partial tile: 200 rows make 13 rows of tiles, the
// last 8 pixels high.
void ScaledFrame::findChangedBands(const IndexedImage& image) {
    bands_.clear();
    const int across = (image.width + kTile - 1) / kTile;
    const auto width = static_cast<size_t>(image.width);
    changedTiles_.resize(static_cast<size_t>(across));
    for (int top = 0; top < image.height; top += kTile) {
        std::fill(changedTiles_.begin(), changedTiles_.end(), uint8_t{0});
        bool any = false;
        for (int y = top; y < std::min(top + kTile, image.height); ++y) {
            const uint8_t* now = image.pixels.data() + static_cast<size_t>(y) * width;
            const uint8_t* was = last_.pixels.data() + static_cast<size_t>(y) * width;
            // One comparison of the full row spares the tile loop for rows that did not change.
            if (std::memcmp(now, was, width) == 0) continue;
            any = true;
            for (int tile = 0; tile < across; ++tile) {
                const int x = tile * kTile;
                const auto length = static_cast<size_t>(std::min(kTile, image.width - x));
                if (!changedTiles_[static_cast<size_t>(tile)] &&
                    std::memcmp(now + x, was + x, length) != 0)
                    changedTiles_[static_cast<size_t>(tile)] = 1;
            }
        }
        if (!any) continue;
        const int bottom = std::min(top + kTile, image.height);
        for (int tile = 0; tile < across;) {
            if (!changedTiles_[static_cast<size_t>(tile)]) {
                ++tile;
                continue;
            }
            const int first = tile;
            while (tile < across && changedTiles_[static_cast<size_t>(tile)]) ++tile;
            const int x0 = first * kTile, x1 = std::min(tile * kTile, image.width);
            // A band grows down only from one that ended exactly at this row of tiles with the
            // same sides: tiles 2 and 3 changed in the first two rows give one band, x 32 to 64, y
            // 0 to 32.
            const auto above = std::find_if(bands_.begin(), bands_.end(), [&](const Band& b) {
                return b.x0 == x0 && b.x1 == x1 && b.y1 == top;
            });
            if (above != bands_.end())
                above->y1 = bottom;
            else
                bands_.push_back(Band{x0, top, x1, bottom});
        }
    }
}

PictureRect ScaledFrame::scale(const IndexedImage& image, const Band& band) {
    // The window pixels that show the band's screen pixels.
    const int outX0 = firstShowing(sourceColumn_, band.x0);
    // With 320 columns shown over 960, a band from 32 to 64 covers picture columns 96 up to, not
    // including, 192.
    const int outX1 = firstShowing(sourceColumn_, band.x1);
    const int outY0 = firstShowing(sourceRow_, band.y0);
    const int outY1 = firstShowing(sourceRow_, band.y1);
    const std::size_t pitch = target_.pitch;
    // Matches no screen row, so the band's first window row is looked up and never copied from the
    // row above, which is outside the band.
    int scaledRow = -1;
    for (int y = outY0; y < outY1; ++y) {
        auto* out =
            reinterpret_cast<uint32_t*>(target_.pixels + static_cast<size_t>(fit_.y + y) * pitch) +
            fit_.x;
        const int source = sourceRow_[static_cast<size_t>(y)];
        if (source == scaledRow) {
            // A screen row shown on several window rows is scaled once.
            const auto* above =
                reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(out) - pitch);
            std::memcpy(out + outX0, above + outX0, static_cast<size_t>(outX1 - outX0) * 4);
            continue;
        }
        const uint8_t* row = image.pixels.data() + static_cast<size_t>(source) * image.width;
        for (int x = outX0; x < outX1; ++x)
            out[x] = pixelOf_[row[sourceColumn_[static_cast<size_t>(x)]]];
        scaledRow = source;
    }
    return PictureRect{fit_.x + outX0, fit_.y + outY0, outX1 - outX0, outY1 - outY0};
}

const std::vector<PictureRect>& ScaledFrame::show(const IndexedImage& image, const Target& target,
                                                  bool integerScale, bool whole,
                                                  const MapRgb& mapRgb) {
    rects_.clear();
    wasWhole_ = false;
    if (target.width <= 0 || target.height <= 0) return rects_;
    // Compared before target_ is overwritten. Another buffer or pitch can't be counted on to hold
    // the last frame, so a partial update would leave wrong pixels around it.
    const bool moved = target.pixels != target_.pixels || target.pitch != target_.pitch;
    target_ = target;
    if (moved || target.width != targetWidth_ || target.height != targetHeight_ ||
        image.width != last_.width || image.height != last_.height) {
        targetWidth_ = target.width, targetHeight_ = target.height;
        mapFit(image, integerScale);
        whole = true;
    }
    // A palette change alters colours while the pixel numbers stay equal, which the tile
    // comparison would not see.
    if (std::memcmp(image.rgbOf, last_.rgbOf, sizeof image.rgbOf) != 0) whole = true;
    if (whole) {
        bands_.assign(1, Band{0, 0, image.width, image.height});
        // Partial frames reuse this table, so a caller whose mapRgb starts giving other values
        // must ask for a whole frame.
        for (int i = 0; i < 256; ++i)
            pixelOf_[i] = mapRgb(image.rgbOf[i][0], image.rgbOf[i][1], image.rgbOf[i][2]);
        const uint32_t black = mapRgb(0, 0, 0);
        for (int y = 0; y < target.height; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(target.pixels + static_cast<size_t>(y) * target.pitch);
            std::fill(row, row + target.width, black);
        }
    } else {
        findChangedBands(image);
        // Nothing differs from last_, so it can stay as it is.
        if (bands_.empty()) return rects_;
    }
    for (const Band& band : bands_) rects_.push_back(scale(image, band));
    last_.width = image.width, last_.height = image.height;
    last_.pixels = image.pixels;
    std::memcpy(last_.rgbOf, image.rgbOf, sizeof image.rgbOf);
    // The letterbox was cleared too, so the picture's rectangle gives way to the full target.
    if (whole) rects_.assign(1, PictureRect{0, 0, target.width, target.height});
    wasWhole_ = whole;
    return rects_;
}

}  // namespace vq
