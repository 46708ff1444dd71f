#include "app/cli/window_settings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

TEST(WindowSettings, WhatIsWrittenReadsBack) {
    WindowSettings s;
    s.place = WindowPlace{800, 600, true, -20, 40, true};
    s.fullscreen = true;
    s.scale = 2;
    s.voice = VoiceSettings{35, true, SpeakerSound::Raw};
    s.skipCredits = true;
    const std::vector<std::string> kept = {"colour blue", "# my window", "zoom 2 x"};
    const SettingsFile file = readWindowSettings(formatWindowSettings(s, kept));
    ASSERT_EQ(file.fault, "");
    const WindowSettings& read = file.settings;
    EXPECT_EQ(read.place.width, 800);
    EXPECT_EQ(read.place.height, 600);
    EXPECT_TRUE(read.place.positioned);
    EXPECT_EQ(read.place.x, -20);
    EXPECT_EQ(read.place.y, 40);
    EXPECT_TRUE(read.place.maximized);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_EQ(read.scale, 2);
    EXPECT_EQ(read.voice.volume, 35);
    EXPECT_TRUE(read.voice.mute);
    EXPECT_EQ(read.voice.speaker, SpeakerSound::Raw);
    EXPECT_TRUE(read.skipCredits);
    EXPECT_EQ(file.keptLines, kept);
}

// An entry this version does not know is another version's: the entries it
// knows are read all the same, and the unknown line is kept as it is, to be
// written back. So are the player's comments, a byte-order mark and CRLF.
TEST(WindowSettings, UnknownLinesAreKeptAndTheKnownOnesRead) {
    const SettingsFile file = readWindowSettings(
        "\xEF\xBB\xBF# Vardenquest's window as it last closed; written by the game.\r\n"
        "colour blue\r\n"
        "volume 42\r\n"
        "  # mine: quiet at night\r\n"
        "size 800 600\r\n"
        "end of days\r\n"
        "pal\xc3\xa9tte 3\r\n"
        "end\r\n");
    EXPECT_EQ(file.fault, "");
    EXPECT_EQ(file.settings.voice.volume, 42);
    EXPECT_EQ(file.settings.place.width, 800);
    EXPECT_EQ(file.settings.place.height, 600);
    EXPECT_EQ(file.keptLines, (std::vector<std::string>{"colour blue", "  # mine: quiet at night",
                                                        "end of days", "pal\xc3\xa9tte 3"}));
    // The game's own first line is not kept twice.
    const std::string written = formatWindowSettings(file.settings, file.keptLines);
    EXPECT_EQ(written.find("written by the game"), written.rfind("written by the game"));
}

// A fault names its line. One in a line leaves that entry at its default and the
// rest as read (volume 42 here); one in the file as a whole leaves it all.
TEST(WindowSettings, AFaultNamesItsLineAndSparesTheRestOfTheFile) {
    const std::string good = formatWindowSettings(WindowSettings());
    const struct {
        std::string text;
        std::string said;
        bool unusable;
    } cases[] = {
        {good.substr(0, good.find("scale")), "cut short", true},
        {"", "cut short", true},
        {"\x89PNG\r\n\x1a\n\x00\x01", "line 1: not text", true},
        {"end\nvolume 3\n", "line 2: something follows the end", true},
        {std::string(5000, '#') + "\nend\n", "too large", true},
        {"volume 42\nmute no\xff\nend\n", "line 2: not text", false},
        {"volume 42\nmute\x1b[2Jno\nend\n", "line 2: not text", false},
        {"volume 42\nscale 9\nend\n", "line 2: a bad value for scale", false},
        {"volume 42\nsize 100 100\nend\n", "a bad value for size", false},
        {"volume 42\nsize 800\nend\n", "a bad value for size", false},
        {"volume 42\nposition 99999 0\nend\n", "a bad value for position", false},
        {"volume 42\nfullscreen maybe\nend\n", "a bad value for fullscreen", false},
        {"volume 42\nspeaker loud\nend\n", "a bad value for speaker", false},
        {"volume 42\nvolume 6O\nend\n", "line 2: \"volume\" is given twice", false},
        {"volume 42\nmute no\nmute yes\nend\n", "line 3: \"mute\" is given twice", false},
    };
    for (const auto& c : cases) {
        const SettingsFile file = readWindowSettings(c.text);
        EXPECT_NE(file.fault.find(c.said), std::string::npos) << file.fault;
        EXPECT_EQ(file.unusable, c.unusable) << file.fault;
        EXPECT_EQ(file.settings.voice.volume, c.unusable ? 60 : 42) << file.fault;
        EXPECT_FALSE(file.settings.fullscreen);
        EXPECT_EQ(file.settings.scale, 0);
        EXPECT_EQ(file.settings.place.width, 0);
        EXPECT_FALSE(file.settings.place.positioned);
        EXPECT_FALSE(file.settings.voice.mute);
        EXPECT_TRUE(file.keptLines.empty()) << file.fault;
    }
    // A value out of range is one for this version to mend, not kept beside its own.
    EXPECT_EQ(readWindowSettings("volume 101\nend\n").settings.voice.volume, 60);
}

// The settings file of one window run, in a config folder of the test's own.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* was = getenv("XDG_CONFIG_HOME")) saved_ = was;
        setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        std::filesystem::create_directories(folder_.path() / "vardenquest");
    }
    void TearDown() override {
        if (saved_)
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    void putSettings(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
    std::string path() const { return folder_.file("vardenquest/settings"); }

    // A window run from the file to its close, 1024 x 768 at (50, 60); what it said on stderr.
    std::string runAndClose(WindowOptions& window) {
        ::testing::internal::CaptureStderr();
        RememberedWindow remembered(true);
        PlayerChoices choices;
        remembered.apply({}, window, &choices);
        window.closing(WindowPlace{1024, 768, true, 50, 60}, false);
        remembered.save(window);
        return ::testing::internal::GetCapturedStderr();
    }

    testing::ScratchFolder folder_;
    std::optional<std::string> saved_;
};

TEST_F(SettingsFileTest, AnUnknownLineAndAKnownOneBothOutliveTheWindow) {
    putSettings("colour blue\nvolume 42\nend\n");
    WindowOptions window;
    EXPECT_EQ(runAndClose(window), "");
    EXPECT_EQ(window.voice.volume, 42);
    const std::string written = testing::fileContents(path());
    EXPECT_NE(written.find("\ncolour blue\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nvolume 42\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nposition 50 60\n"), std::string::npos) << written;
    EXPECT_FALSE(std::filesystem::exists(path() + ".bad"));
}

TEST_F(SettingsFileTest, ADamagedFileIsKeptAsSettingsBadWithOneWarning) {
    const std::string damaged = "volume 42\nmute maybe\nend\n";
    putSettings(damaged);
    WindowOptions window;
    const std::string said = runAndClose(window);
    EXPECT_EQ(said,
              "vardenquest: the window settings are damaged (" + path() +
                  "; line 2: a bad value for mute: \"mute maybe\"): the rest is used, and the "
                  "file is kept as settings.bad when the window closes\n");
    EXPECT_EQ(window.voice.volume, 42);
    EXPECT_EQ(testing::fileContents(path() + ".bad"), damaged);
    const std::string written = testing::fileContents(path());
    EXPECT_NE(written.find("\nmute no\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nvolume 42\n"), std::string::npos) << written;
    // The mended file starts the next run without a word.
    WindowOptions next;
    EXPECT_EQ(runAndClose(next), "");
    EXPECT_EQ(testing::fileContents(path() + ".bad"), damaged);
}

// A file that cannot be read at all is moved aside whole rather than replaced.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsMovedAsideBeforeItIsReplaced) {
    std::filesystem::create_directories(path() + "/inside");
    WindowOptions window;
    const std::string said = runAndClose(window);
    EXPECT_NE(said.find("it is a folder): the defaults are used"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_directory(path() + ".bad/inside"));
    EXPECT_NE(testing::fileContents(path()).find("\nend\n"), std::string::npos);
}

}  // namespace
}  // namespace vq
