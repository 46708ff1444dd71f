#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "display/display_state.hpp"

namespace vq {

// A colour number as lines, fills and the colour command use it in the current
// mode: mode 13 keeps the low 8 bits, mode 12 turns anything above 15 into 15,
// mode 2 turns anything but 0 into 1. Only the low 8 bits are ever looked at.
// Mode 0 has no pixels: "Illegal function call".
uint8_t mapDrawingColor(const DisplayState& display, int color);

// A straight solid line from (x1, y1) to (x2, y2), clipped to the screen. The pen
// ends at (x2, y2) and the drawing colour becomes the line's colour. Coordinates
// are 16-bit values: anything beyond is "Overflow".
void drawLine(DisplayState& display, int x1, int y1, int x2, int y2, int color);
// The same line in the text colour.
void drawLine(DisplayState& display, int x1, int y1, int x2, int y2);

// A coordinate given as a single, as lines take it: the nearest integer, halves
// to even, as a 16-bit value ("Overflow" beyond).
int lineCoordinate(double value);

// The segment A-B clipped to the screen and rasterised in an already mapped
// colour; the pen and the drawing colour are left alone. A is the end that the
// clipping moves first: the first point of a line, the target of a stroke.
void drawSegment(DisplayState& display, int ax, int ay, int bx, int by, uint8_t color);

// One pending span of a fill: its row, left end, length and the direction in
// which the row next to it is still to be scanned.
struct FillSpan {
    int16_t y = 0;
    int16_t left = 0;
    int16_t length = 0;
    int8_t direction = 0;  // -1 up, +1 down
};

// Fills around (x, y) up to the border colour, as horizontal spans. The pen goes
// to (x, y); the drawing colour becomes the paint colour unless the point lies
// off the screen. The pending spans live in a fixed working memory; when they
// would overflow it the fill stops with "Out of memory".
void floodFill(DisplayState& display, int x, int y, int paint, int border);

// The fill of floodFill with already mapped colours, without touching the pen or
// the drawing colour, its pending spans kept in the memory given.
void fillArea(DisplayState& display, int x, int y, uint8_t paint, uint8_t border,
              std::span<FillSpan> memory);
// The same in the fill's own working memory of kFillMemorySpans spans.
void fillArea(DisplayState& display, int x, int y, uint8_t paint, uint8_t border);

// How many pending spans the fill's working memory holds.
inline constexpr size_t kFillMemorySpans = 8192;
// A fill needs room for this many spans before it starts (18 bytes of records).
inline constexpr size_t kFillMinimumSpans = 3;

}  // namespace vq
