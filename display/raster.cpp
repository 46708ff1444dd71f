#include "display/raster.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "base/fatal_error.hpp"

namespace vq {

namespace {

// Outcode flags, in the order the clipping takes them.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kAbove = 4;
constexpr int kBelow = 8;

// The intersection quotients are 16-bit with a sign and a rounding bit to spare:
// an end farther than this from the edge it is clipped to could overflow them.
constexpr int kFarthestClippedEnd = 8191;

int outcode(const DisplayState& d, int x, int y) {
    int code = 0;
    if (x < 0) code |= kLeft;
    if (x > d.width() - 1) code |= kRight;
    if (y < 0) code |= kAbove;
    if (y > d.height() - 1) code |= kBelow;
    return code;
}

int floorHalf(int v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// Where the segment from the moved end (across t = edge - position along the
// clipped axis, spanning `along` on that axis and `across` on the other) meets the
// edge: the offset on the other axis, rounded as the game's clipping rounds it.
int crossingOffset(int t, int along, int across) {
    if (t > kFarthestClippedEnd || t < -kFarthestClippedEnd)
        throw FatalError(kOverflow,
                         "clipping a line at " + std::to_string(t) + " pixels off the screen");
    const int q = across / along;
    const int r = across - q * along;
    const int v = (2 * r * t) / along;
    const int w = v >= 0 ? (v + 1) / 2 : floorHalf(v);
    return q * t + w;
}

// Moves (x, y) onto the edge named by the first flag of its outcode, towards (xo, yo).
void clipEnd(const DisplayState& d, int code, int& x, int& y, int xo, int yo) {
    if (code & (kLeft | kRight)) {
        const int edge = (code & kLeft) ? 0 : d.width() - 1;
        y += crossingOffset(edge - x, xo - x, yo - y);
        x = edge;
    } else {
        const int edge = (code & kAbove) ? 0 : d.height() - 1;
        x += crossingOffset(edge - y, yo - y, xo - x);
        y = edge;
    }
}

// The biased rasteriser: the minor coordinate steps as soon as its exact value
// passes one quarter. Both ends are set; each step of the major axis sets one
// pixel. The ends are on the screen.
void rasterise(DisplayState& d, int x1, int y1, int x2, int y2, uint8_t color) {
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int m = y2 > y1 ? y2 - y1 : y1 - y2;
    const int width = d.width();
    const int rowStep = y2 >= y1 ? width : -width;
    uint8_t* p = &d.pixel(x1, y1);
    if (dx == 0) {
        for (int k = 0; k <= m; ++k, p += rowStep) *p = color;
    } else if (m < dx) {
        // floor((4km + 3dx) / 4dx), kept as a running remainder.
        int remainder = 3 * dx;
        for (int k = 0; k <= dx; ++k, ++p) {
            *p = color;
            remainder += 4 * m;
            if (remainder >= 4 * dx) {
                remainder -= 4 * dx;
                p += rowStep;
            }
        }
    } else {
        int remainder = 3 * m;
        for (int k = 0; k <= m; ++k, p += rowStep) {
            *p = color;
            remainder += 4 * dx;
            if (remainder >= 4 * m) {
                remainder -= 4 * m;
                ++p;
            }
        }
    }
}

int16_t coordinate16(int value, const char* what) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw FatalError(kOverflow, std::string(what) + " coordinate " + std::to_string(value));
    return static_cast<int16_t>(value);
}

bool onScreen(const DisplayState& d, int x, int y) {
    return x >= 0 && y >= 0 && x < d.width() && y < d.height();
}

// The pending spans of one fill and the rules by which spans are found and kept.
class SpanFill {
public:
    SpanFill(DisplayState& d, uint8_t paint, uint8_t border, std::span<FillSpan> memory)
        : d_(d), paint_(paint), border_(border), memory_(memory) {}

    void run(int x, int y) {
        if (memory_.size() < kFillMinimumSpans) outOfMemory();
        uint8_t* row = rowOf(y);
        if (row[x] == border_) return;
        const int left = extendLeft(row, x);
        const int right = extendRight(row, x);
        paint(row, left, right);
        push(y, left, right, +1);
        push(y, left, right, -1);
        while (top_ > 0) scanNextTo(memory_[--top_]);
    }

private:
    void scanNextTo(const FillSpan& parent) {
        const int y = parent.y + parent.direction;
        if (y < 0 || y >= d_.height()) return;
        uint8_t* row = rowOf(y);
        const int parentLeft = parent.left;
        const int parentRight = parent.left + parent.length - 1;
        for (int x = parentLeft; x <= parentRight; ++x) {
            if (row[x] == border_) continue;
            const bool first = x == parentLeft;
            const int left = first ? extendLeft(row, x) : x;
            const int right = extendRight(row, x);
            // A first stretch reaching around the parent's left end turns back there,
            // so an area that winds back around a corner is found.
            const int turnLeftEnd = parentLeft - 2;
            bool leftChanged = false;
            if (left <= turnLeftEnd) leftChanged = paint(row, left, turnLeftEnd);
            const bool changed = paint(row, std::max(left, turnLeftEnd + 1), right) || leftChanged;
            if (changed) push(y, left, right, parent.direction);
            if (leftChanged) push(y, left, turnLeftEnd, -parent.direction);
            if (right >= parentRight + 2) push(y, parentRight + 2, right, -parent.direction);
            x = right + 1;  // a border pixel or the screen's edge
        }
    }

    uint8_t* rowOf(int y) { return &d_.pixel(0, y); }

    int extendLeft(const uint8_t* row, int x) const {
        while (x > 0 && row[x - 1] != border_) --x;
        return x;
    }

    int extendRight(const uint8_t* row, int x) const {
        const int last = d_.width() - 1;
        while (x < last && row[x + 1] != border_) ++x;
        return x;
    }

    // Paints left..right; true when any pixel changed colour.
    bool paint(uint8_t* row, int left, int right) {
        bool changed = false;
        for (int x = left; x <= right; ++x) {
            changed |= row[x] != paint_;
            row[x] = paint_;
        }
        return changed;
    }

    void push(int y, int left, int right, int direction) {
        if (top_ == memory_.size()) outOfMemory();
        memory_[top_++] = {static_cast<int16_t>(y), static_cast<int16_t>(left),
                           static_cast<int16_t>(right - left + 1), static_cast<int8_t>(direction)};
    }

    [[noreturn]] void outOfMemory() const {
        throw FatalError(kOutOfMemory,
                         "filling: more than " + std::to_string(memory_.size()) + " pending spans");
    }

    DisplayState& d_;
    uint8_t paint_;
    uint8_t border_;
    std::span<FillSpan> memory_;
    size_t top_ = 0;
};

}  // namespace

uint8_t mapDrawingColor(const DisplayState& d, int color) {
    const int low = color & 0xFF;
    switch (d.mode) {
        case 13:
            return static_cast<uint8_t>(low);
        case 12:
            return static_cast<uint8_t>(low > 15 ? 15 : low);
        case 2:
            return low == 0 ? 0 : 1;
        default:
            illegalFunctionCall("drawing in mode " + std::to_string(d.mode));
    }
}

int lineCoordinate(double value) {
    if (!std::isfinite(value) || value < INT16_MIN - 0.5 || value > INT16_MAX + 0.5)
        throw FatalError(kOverflow, "line coordinate " + std::to_string(value));
    return coordinate16(static_cast<int>(std::nearbyint(value)), "line");
}

void drawSegment(DisplayState& d, int ax, int ay, int bx, int by, uint8_t color) {
    int codeA = outcode(d, ax, ay);
    int codeB = outcode(d, bx, by);
    while (codeA | codeB) {
        if (codeA & codeB) return;
        if (codeA) {
            clipEnd(d, codeA, ax, ay, bx, by);
            codeA = outcode(d, ax, ay);
        } else {
            clipEnd(d, codeB, bx, by, ax, ay);
            codeB = outcode(d, bx, by);
        }
    }
    rasterise(d, ax, ay, bx, by, color);
}

void drawLine(DisplayState& d, int x1, int y1, int x2, int y2, int color) {
    const uint8_t mapped = mapDrawingColor(d, color);
    const int16_t ax = coordinate16(x1, "line"), ay = coordinate16(y1, "line");
    const int16_t bx = coordinate16(x2, "line"), by = coordinate16(y2, "line");
    d.touch();
    d.penX = bx;
    d.penY = by;
    d.drawCommands.fractionX = d.drawCommands.fractionY = 0.0;
    d.drawingColor = mapped;
    drawSegment(d, ax, ay, bx, by, mapped);
}

void drawLine(DisplayState& d, int x1, int y1, int x2, int y2) {
    drawLine(d, x1, y1, x2, y2, d.textColor);
}

void fillArea(DisplayState& d, int x, int y, uint8_t paint, uint8_t border,
              std::span<FillSpan> memory) {
    if (!onScreen(d, x, y)) return;
    SpanFill(d, paint, border, memory).run(x, y);
}

void fillArea(DisplayState& d, int x, int y, uint8_t paint, uint8_t border) {
    static thread_local std::array<FillSpan, kFillMemorySpans> workingMemory;
    fillArea(d, x, y, paint, border, workingMemory);
}

void floodFill(DisplayState& d, int x, int y, int paint, int border) {
    const uint8_t mappedPaint = mapDrawingColor(d, paint);
    const uint8_t mappedBorder = mapDrawingColor(d, border);
    const int16_t penX = coordinate16(x, "fill"), penY = coordinate16(y, "fill");
    d.penX = penX;
    d.penY = penY;
    d.drawCommands.fractionX = d.drawCommands.fractionY = 0.0;
    if (!onScreen(d, x, y)) return;
    d.touch();
    d.drawingColor = mappedPaint;
    fillArea(d, x, y, mappedPaint, mappedBorder);
}

}  // namespace vq
