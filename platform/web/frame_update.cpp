/*
 * Keeps two copies of the screen, colour numbers and RGBA, and works out which rectangles of the
 * RGBA copy changed. update redraws everything when the look differs; otherwise the text or the
 * graphics path refreshes the colour numbers and marks tiles dirty. It then expands only the
 * marked tiles and joins neighbours into rectangles. The stored cells, palette, mode and blink
 * phase describe the last frame, so they are compared before being overwritten.
 */
#include "platform/web/frame_update.hpp"

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

int widthOf(const DisplayState& d) {
    return d.isGraphics() ? d.width() : 640;
}

int heightOf(const DisplayState& d) {
    return d.isGraphics() ? d.height() : 400;
}

}  // namespace

// While this holds, the stored cells, pixels and tile flags have the sizes the display needs,
// which the two partial paths rely on when they index without checks.
bool FrameUpdate::sameLook(const DisplayState& d) const {
    return valid_ && graphics_ == d.isGraphics() && indexed_.width == widthOf(d) &&
           indexed_.height == heightOf(d) && columns_ == d.columns() && palette_ == d.palette;
}

// A cell is drawn again when it changed, or when it blinks and the phase turned.
void FrameUpdate::drawChangedCells(const DisplayState& d, bool blinkOn) {
    const bool blinkTurned = blinkOn != blinkOn_;
    const int columns = d.columns();
    // With 80 columns a cell is 8 wide, with 40 it is 16; either lies wholly inside one 32 by 16
    // tile, so marking the tile of its top left corner is enough.
    const int cellWidth = 640 / columns;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const size_t at = static_cast<size_t>(row - 1) * columns + (column - 1);
            const TextCell& cell = d.cells[at];
            if (cell == cells_[at] && !(blinkTurned && (cell.attribute & 0x80))) continue;
            indexTextCell(d, row, column, blinkOn, indexed_.pixels.data());
            markTile((column - 1) * cellWidth, (row - 1) * 16);
        }
    }
}

void FrameUpdate::copyChangedTiles(const DisplayState& d) {
    const int width = indexed_.width;
    for (int y0 = 0; y0 < indexed_.height; y0 += kTileHeight) {
        const int y1 = std::min(y0 + kTileHeight, indexed_.height);
        for (int x0 = 0; x0 < width; x0 += kTileWidth) {
            const size_t length = static_cast<size_t>(std::min(x0 + kTileWidth, width) - x0);
            for (int y = y0; y < y1; ++y) {
                const size_t at = static_cast<size_t>(y) * width + x0;
                if (std::memcmp(&indexed_.pixels[at], &d.pixels[at], length) == 0) continue;
                std::memcpy(&indexed_.pixels[at], &d.pixels[at], length);
                markTile(x0, y0);
            }
        }
    }
}

// Puts one tile's colours into the RGBA copy, and says whether any pixel changed.
bool FrameUpdate::expandTile(int x0, int y0, int x1, int y1) {
    // A marked tile may still come out unchanged, for instance when two colour numbers share one
    // colour; no rectangle is then reported for it.
    bool changed = false;
    for (int y = y0; y < y1; ++y) {
        const size_t at = static_cast<size_t>(y) * indexed_.width + x0;
        const uint8_t* from = indexed_.pixels.data() + at;
        uint8_t* to = rgba_.data() + at * 4;
        for (int x = x0; x < x1; ++x, ++from, to += 4) {
            const uint8_t* c = indexed_.rgbOf[*from];
            if (to[0] == c[0] && to[1] == c[1] && to[2] == c[2] && to[3] == 255) continue;
            to[0] = c[0];
            to[1] = c[1];
            to[2] = c[2];
            to[3] = 255;  // opaque
            changed = true;
        }
    }
    return changed;
}

const std::vector<FrameUpdate::Rect>& FrameUpdate::update(const DisplayState& d, bool blinkOn,
                                                          bool whole) {
    changed_.clear();
    whole = whole || !sameLook(d);
    if (whole) {
        renderIndexed(d, indexed_, blinkOn);
        valid_ = true;
        graphics_ = d.isGraphics();
        columns_ = d.columns();
        palette_ = d.palette;
        rgba_.resize(static_cast<size_t>(indexed_.width) * indexed_.height * 4);
        // Rounded up so that a partial tile at the edge counts: a height of 200 gives (200 + 15) /
        // 16 = 13 rows, the last only 8 pixels high.
        tilesAcross_ = (indexed_.width + kTileWidth - 1) / kTileWidth;
        const int tilesDown = (indexed_.height + kTileHeight - 1) / kTileHeight;
        dirty_.assign(static_cast<size_t>(tilesAcross_) * tilesDown, 1);
    } else if (graphics_) {
        copyChangedTiles(d);
    } else {
        drawChangedCells(d, blinkOn);
    }
    // Taken after drawing, since drawChangedCells compares with the old cells. In graphics none
    // are kept; a return to text fails sameLook and draws everything.
    const size_t cellCount = graphics_ ? 0 : static_cast<size_t>(columns_) * kTextRows;
    cells_.assign(d.cells.begin(), d.cells.begin() + static_cast<std::ptrdiff_t>(cellCount));
    blinkOn_ = blinkOn;

    const int width = indexed_.width;
    const int height = indexed_.height;
    for (int y0 = 0; y0 < height; y0 += kTileHeight) {
        const int y1 = std::min(y0 + kTileHeight, height);
        for (int x0 = 0; x0 < width; x0 += kTileWidth) {
            uint8_t& dirty = dirty_[(y0 / kTileHeight) * tilesAcross_ + x0 / kTileWidth];
            if (!dirty) continue;
            dirty = 0;
            const int x1 = std::min(x0 + kTileWidth, width);
            if (!expandTile(x0, y0, x1, y1)) continue;
            Rect* last = changed_.empty() ? nullptr : &changed_.back();
            // Tiles changed at x 0 and 32 in one row become a single rectangle 64 wide; an
            // unchanged tile between two others starts a new one.
            if (last && last->y == y0 && last->x + last->width == x0)
                last->width = x1 - last->x;
            else
                changed_.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
        }
    }
    // The loop above was still needed to fill the RGBA copy and clear the flags; its rectangles
    // give way to one for the whole frame, even if no pixel differed.
    if (whole && width > 0 && height > 0) changed_.assign(1, Rect{0, 0, width, height});
    return changed_;
}

}  // namespace vq
