#include "app/cli/window_settings.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

TEST(WindowSettings, WhatIsWrittenReadsBack) {
    WindowSettings s;
    s.place = WindowPlace{800, 600, true, -20, 40};
    s.fullscreen = true;
    s.scale = 2;
    s.voice = VoiceSettings{35, true, SpeakerSound::Raw};
    s.skipCredits = true;
    WindowSettings read;
    std::string error;
    ASSERT_TRUE(parseWindowSettings(formatWindowSettings(s), read, error)) << error;
    EXPECT_EQ(read.place.width, 800);
    EXPECT_EQ(read.place.height, 600);
    EXPECT_TRUE(read.place.positioned);
    EXPECT_EQ(read.place.x, -20);
    EXPECT_EQ(read.place.y, 40);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_EQ(read.scale, 2);
    EXPECT_EQ(read.voice.volume, 35);
    EXPECT_TRUE(read.voice.mute);
    EXPECT_EQ(read.voice.speaker, SpeakerSound::Raw);
    EXPECT_TRUE(read.skipCredits);
}

// A damaged file is refused whole, naming its line; the settings stay the defaults.
TEST(WindowSettings, ADamagedFileIsRefusedWithItsLine) {
    const std::string good = formatWindowSettings(WindowSettings());
    const struct {
        std::string text;
        std::string said;
    } cases[] = {
        {good.substr(0, good.find("scale")), "cut short"},
        {good.substr(0, good.find("scale") + 3), "unknown entry \"sca\""},
        {"", "cut short"},
        {"\x89PNG\r\n\x1a\n\x00\x01", "line 1: not text"},
        {"# c\nvolume 60\nmute no\xff\nend\n", "line 3: not text"},
        {"colour red\nend\n", "line 1: unknown entry \"colour\""},
        {"Volume 60\nend\n", "unknown entry \"Volume\""},
        {"volume 101\nend\n", "line 1: a bad value for volume"},
        {"volume -1\nend\n", "a bad value for volume"},
        {"volume 6O\nend\n", "a bad value for volume"},
        {"scale 9\nend\n", "a bad value for scale"},
        {"size 100 100\nend\n", "a bad value for size"},
        {"size 800\nend\n", "a bad value for size"},
        {"position 99999 0\nend\n", "a bad value for position"},
        {"fullscreen maybe\nend\n", "a bad value for fullscreen"},
        {"speaker loud\nend\n", "a bad value for speaker"},
        {"mute no\nmute yes\nend\n", "line 2: \"mute\" is given twice"},
        {"end\nvolume 3\n", "line 2: something follows the end"},
        {std::string(5000, '#') + "\nend\n", "too large"},
    };
    for (const auto& c : cases) {
        WindowSettings s;
        s.voice.volume = 77;
        std::string error;
        EXPECT_FALSE(parseWindowSettings(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(s.voice.volume, 77) << "a refused file changed the settings";
    }
}

TEST(WindowSettings, AHandWrittenFileMayLeaveEntriesOut) {
    WindowSettings s;
    std::string error;
    ASSERT_TRUE(parseWindowSettings("# mine\r\n  skip-credits   yes\r\n\r\nend\r\n", s, error))
        << error;
    EXPECT_TRUE(s.skipCredits);
    EXPECT_EQ(s.voice.volume, 60);
    EXPECT_EQ(s.place.width, 0);
}

}  // namespace
}  // namespace vq
