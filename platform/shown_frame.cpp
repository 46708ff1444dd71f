/*
 * Decides whether a new frame would look different from the last one shown. remember copies the
 * visible part of the display state, and differsFrom compares a later state with that copy.
 */
#include "platform/shown_frame.hpp"

#include <algorithm>

namespace vq {

namespace {

size_t pixelCount(const DisplayState& d) {
    return d.isGraphics() ? static_cast<size_t>(d.width()) * d.height() : 0;
}

size_t cellCount(const DisplayState& d) {
    return d.isGraphics() ? 0 : static_cast<size_t>(d.columns()) * kTextRows;
}

}  // namespace

bool ShownFrame::hasBlinkingCell(const DisplayState& d) {
    const size_t count = cellCount(d);
    return std::any_of(d.cells.begin(), d.cells.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const TextCell& c) { return (c.attribute & 0x80) != 0; });
}

bool ShownFrame::differsFrom(const DisplayState& d, bool blinkOn) const {
    // Mode and size come first, so that the stored lengths fit the new state when the contents are
    // compared below.
    if (!valid_ || graphics_ != d.isGraphics() || width_ != d.width() || height_ != d.height() ||
        columns_ != d.columns() || palette_ != d.palette)
        return true;
    if (d.isGraphics()) return !std::equal(pixels_.begin(), pixels_.end(), d.pixels.begin());
    if (!std::equal(cells_.begin(), cells_.end(), d.cells.begin())) return true;
    // A blink flip alone matters only if a cell on screen has attribute bit 0x80 set; graphics has
    // already returned.
    return blinkOn != blinkOn_ && hasBlinkingCell(d);
}

void ShownFrame::remember(const DisplayState& d, bool blinkOn) {
    valid_ = true;
    graphics_ = d.isGraphics();
    width_ = d.width();
    height_ = d.height();
    columns_ = d.columns();
    blinkOn_ = blinkOn;
    palette_ = d.palette;
    // One of the two counts is 0, so the other mode's old copy is emptied.
    pixels_.assign(d.pixels.begin(), d.pixels.begin() + static_cast<std::ptrdiff_t>(pixelCount(d)));
    cells_.assign(d.cells.begin(), d.cells.begin() + static_cast<std::ptrdiff_t>(cellCount(d)));
}

}  // namespace vq
