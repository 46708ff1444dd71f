#include "platform/window/desktop_place.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

// Two monitors side by side, the right one lower and smaller; the left one's
// work area leaves a panel of 40 px at its top.
const std::vector<DesktopRect> kMonitors = {{0, 40, 1920, 1040}, {1920, 200, 1280, 1024}};

TEST(DesktopPlace, AWindowOffEveryMonitorComesBackOntoTheNearest) {
    const struct {
        DesktopRect frame;
        DesktopRect placed;
    } cases[] = {
        // Where a monitor shows enough of its top to take hold of, it stays.
        {{100, 100, 800, 600}, {100, 100, 800, 600}},
        {{1800, 900, 800, 600}, {1800, 900, 800, 600}},  // over both, bottom half off
        {{-736, 300, 800, 600}, {-736, 300, 800, 600}},  // 64 px of its top on the left
        // Otherwise onto the nearest, whole.
        {{-737, 300, 800, 600}, {0, 300, 800, 600}},
        {{400, 10, 800, 600}, {400, 40, 800, 600}},       // its title bar under the panel
        {{5000, 300, 800, 600}, {2400, 300, 800, 600}},   // right of the right monitor
        {{2000, 5000, 800, 600}, {2000, 624, 800, 600}},  // below it
        {{2000, 100, 800, 600}, {2000, 200, 800, 600}},   // above the lower one
        {{-9000, -9000, 800, 600}, {0, 40, 800, 600}},
        // Larger than the monitor: its top-left corner on it.
        {{5000, 0, 4000, 3000}, {1920, 200, 4000, 3000}},
    };
    for (const auto& c : cases) {
        const DesktopRect placed = placeOnMonitors(c.frame, kMonitors);
        EXPECT_EQ(placed.x, c.placed.x) << c.frame.x << "," << c.frame.y;
        EXPECT_EQ(placed.y, c.placed.y) << c.frame.x << "," << c.frame.y;
        EXPECT_EQ(placed.width, c.frame.width);
        EXPECT_EQ(placed.height, c.frame.height);
    }
}

TEST(DesktopPlace, WithNoMonitorToldTheWindowStaysWhereItWas) {
    const DesktopRect placed = placeOnMonitors({5000, 5000, 640, 480}, {});
    EXPECT_EQ(placed.x, 5000);
    EXPECT_EQ(placed.y, 5000);
}

}  // namespace
}  // namespace vq
