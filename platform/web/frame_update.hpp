#pragma once

#include <cstdint>
#include <vector>

#include "display/display_state.hpp"
#include "display/screen_image.hpp"

namespace vq {

// The page's copy of the screen, RGBA as a canvas takes it, brought up to date
// from the display itself, with the rectangles whose pixels changed: the page
// puts only those on its canvas, and the browser redraws only them. On a text
// page only the cells that changed (or blinked) since the last frame are drawn
// again; in the graphics modes the colour numbers are compared tile by tile.
// A page of circling stars draws a few dozen cells a frame, not the screen.
class FrameUpdate {
public:
    static constexpr int kTileWidth = 32;
    static constexpr int kTileHeight = 16;

    struct Rect {
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    static_assert(sizeof(Rect) == 4 * sizeof(int32_t), "the page reads rectangles as 4 numbers");

    // Brings the copy up to what the display shows in this blink phase.
    // Returns the rectangles that differ from the last frame (runs of changed
    // tiles along a row of tiles); the whole frame when the mode, its size or
    // the palette changed, or when asked to. Allocates only when the size grows.
    const std::vector<Rect>& update(const DisplayState& display, bool blinkOn, bool whole);

    const uint8_t* rgba() const { return rgba_.data(); }
    int width() const { return indexed_.width; }
    int height() const { return indexed_.height; }

private:
    bool sameLook(const DisplayState& display) const;
    void drawChangedCells(const DisplayState& display, bool blinkOn);
    void copyChangedTiles(const DisplayState& display);
    bool expandTile(int x0, int y0, int x1, int y1);
    void markTile(int x, int y) { dirty_[(y / kTileHeight) * tilesAcross_ + x / kTileWidth] = 1; }

    bool valid_ = false;
    bool graphics_ = false;
    int columns_ = 0;
    bool blinkOn_ = true;
    Palette palette_{};
    std::vector<TextCell> cells_;  // the text page shown
    IndexedImage indexed_;         // the colour numbers shown
    std::vector<uint8_t> rgba_;
    int tilesAcross_ = 0;
    std::vector<uint8_t> dirty_;  // one a tile: its colour numbers may have changed
    std::vector<Rect> changed_;
};

}  // namespace vq
