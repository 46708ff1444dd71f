/*
 * Scans a whole display pixel by pixel and gives the result as a sorted set of lit positions or as
 * a count, so tests can compare drawings regardless of drawing order.
 */
#pragma once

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

// Unlike litPixels, this can count colour 0 as well.
inline int countColor(const DisplayState& d, int color) {
    int n = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) n += d.pixel(x, y) == color;
    return n;
}

}  // namespace vq::testing
