#include "platform/window/frame_stats.hpp"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(FrameStats, TimesEachKeyFromItsFirstPressToTheFrameAfterIt) {
    FrameStats stats;
    stats.frameShown(0.0, 0.0425);
    // Two keys before one frame count once, from the first.
    stats.keyDown(1.000);
    stats.keyDown(1.001);
    stats.frameShown(1.004, 1.05);
    // A key that changed nothing on screen is not waited for.
    stats.keyDown(2.0);
    stats.keyChangedNothing();
    stats.frameShown(3.0, 2.05);
    stats.keyDown(4.0);
    stats.frameShown(4.010, 3.05);
    EXPECT_EQ(stats.summary(5.04),
              "4 frames shown in 5.0 s, the first 42.5 ms after start; key to screen over 2 keys: "
              "median 10.00 ms, mean 7.00 ms, p99 10.00 ms, longest 10.00 ms");
}

TEST(FrameStats, TheP99IsTheLatencyAtOrAbove99PercentOfTheKeys) {
    // Ten keys taking 1..10 ms: 99 % of them is all ten, so the p99 is the longest.
    FrameStats stats;
    for (int k = 1; k <= 10; ++k) {
        const double pressed = 10.0 * k;
        stats.keyDown(pressed);
        stats.frameShown(pressed + k * 1e-3, pressed + 1);
    }
    EXPECT_NE(stats.summary(1.0).find("p99 10.00 ms, longest 10.00 ms"), std::string::npos)
        << stats.summary(1.0);
}

TEST(FrameStats, WithoutKeysTellsOnlyTheFrames) {
    FrameStats stats;
    EXPECT_EQ(stats.summary(0.0), "0 frames shown in 0.0 s, the first 0.0 ms after start");
}

}  // namespace
}  // namespace vq
