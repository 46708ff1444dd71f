#include "platform/key_repeat.hpp"

#include <gtest/gtest.h>

namespace vq {
namespace {

using Repeat = KeyRepeat<int>;

TEST(KeyRepeat, APcKeyboardsRateAndOneRepeatAfterALongLook) {
    Repeat repeat;
    const Keystroke a{'a', 30};
    repeat.start(30, a, 10.0);
    EXPECT_FALSE(repeat.due(10.49));
    EXPECT_EQ(repeat.due(10.5), a);  // after half a second
    EXPECT_FALSE(repeat.due(10.5 + Repeat::kInterval * 0.9));
    EXPECT_EQ(repeat.due(10.5 + Repeat::kInterval), a);  // 10.9 a second
    // A game that did not look for two seconds gets one repeat, not twenty.
    EXPECT_EQ(repeat.due(13.0), a);
    EXPECT_FALSE(repeat.due(13.0 + Repeat::kInterval * 0.5));
    EXPECT_DOUBLE_EQ(repeat.nextTime(), 13.0 + Repeat::kInterval);
}

TEST(KeyRepeat, OnlyTheRepeatingKeysReleaseStopsIt) {
    Repeat repeat;
    repeat.start(30, Keystroke{'a', 30}, 0.0);
    repeat.released(31);
    EXPECT_TRUE(repeat.active());
    repeat.released(30);
    EXPECT_FALSE(repeat.active());
    EXPECT_FALSE(repeat.due(5.0));
}

}  // namespace
}  // namespace vq
