/*
 * Keeps a remembered window within reach: placeOnMonitors returns the frame as it was when one
 * monitor shows enough of its top, and otherwise moves it, size unchanged, to the monitor with the
 * smallest gap.
 */
#include "platform/window/desktop_place.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vq {

namespace {

// How much of a frame's top a monitor must show for it to be dragged back.
constexpr int kHoldWidth = 64;
constexpr int kHoldHeight = 16;

int overlap(int start, int length, int otherStart, int otherLength) {
    return std::max(
        0, std::min(start + length, otherStart + otherLength) - std::max(start, otherStart));
}

// Zero when the spans touch or overlap. The 64-bit result leaves room for the squares summed in
// placeOnMonitors.
int64_t gap(int start, int length, int otherStart, int otherLength) {
    if (start + length <= otherStart) return otherStart - (start + length);
    if (otherStart + otherLength <= start) return start - (otherStart + otherLength);
    return 0;
}

// A start of 1800 and length of 400 in 0 to 1920 becomes 1520. A length of 2500 cannot fit, and
// the outer max starts it at 0.
int placed(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

DesktopRect placeOnMonitors(const DesktopRect& frame, std::span<const DesktopRect> monitors) {
    const int topHeight = std::min(frame.height, kHoldHeight);
    const DesktopRect* nearest = nullptr;
    int64_t nearestDistance = std::numeric_limits<int64_t>::max();
    for (const DesktopRect& m : monitors) {
        if (m.width <= 0 || m.height <= 0) continue;
        // A frame smaller than the hold size must show its full width or height instead.
        if (overlap(frame.x, frame.width, m.x, m.width) >= std::min(frame.width, kHoldWidth) &&
            overlap(frame.y, topHeight, m.y, m.height) >= topHeight)
            return frame;
        const int64_t across = gap(frame.x, frame.width, m.x, m.width);
        const int64_t down = gap(frame.y, frame.height, m.y, m.height);
        const int64_t distance = across * across + down * down;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &m;
        }
    }
    // No monitor with an area was given.
    if (!nearest) return frame;
    return DesktopRect{placed(frame.x, frame.width, nearest->x, nearest->width),
                       placed(frame.y, frame.height, nearest->y, nearest->height), frame.width,
                       frame.height};
}

}  // namespace vq
