#pragma once

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>

#include "display/display_state.hpp"

namespace vq::testing {

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that is not colour 0, as (x, y).
inline PixelSet litPixels(const DisplayState& d) {
    PixelSet lit;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (d.pixel(x, y) != 0) lit.insert({x, y});
    return lit;
}

inline int countColor(const DisplayState& d, int color) {
    int n = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) n += d.pixel(x, y) == color;
    return n;
}

// The smallest rectangle holding a set of pixels, inclusive; empty until a pixel
// is added.
struct PixelBox {
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    void add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool empty() const { return right < left; }
    // The same box with (x0, y0) as its origin.
    PixelBox relativeTo(int x0, int y0) const {
        return empty() ? *this : PixelBox{left - x0, top - y0, right - x0, bottom - y0};
    }
    bool operator==(const PixelBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
    return out << "x " << b.left << ".." << b.right << ", y " << b.top << ".." << b.bottom;
}

// The box of the pixels that are not colour 0, or of one colour.
inline PixelBox boxOf(const DisplayState& d, int color = -1) {
    PixelBox box;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            const int p = d.pixel(x, y);
            if (p != 0 && (color < 0 || p == color)) box.add(x, y);
        }
    return box;
}

// The colours on screen other than 0.
inline std::set<int> colorsOf(const DisplayState& d) {
    std::set<int> colors;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (const int c = d.pixel(x, y)) colors.insert(c);
    return colors;
}

}  // namespace vq::testing
