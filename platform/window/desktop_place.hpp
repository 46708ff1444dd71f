#pragma once

#include <span>

namespace vq {

// A rectangle of the desktop, in its pixels: a monitor's work area, a window's frame.
struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a window whose frame was left at `frame` opens on today's monitors
// (their work areas): where it was while one of them shows enough of its top
// to take hold of, or else on the nearest one, whole where it fits. A monitor
// unplugged since, or a desktop made smaller, never leaves it out of reach.
DesktopRect placeOnMonitors(const DesktopRect& frame, std::span<const DesktopRect> monitors);

}  // namespace vq
