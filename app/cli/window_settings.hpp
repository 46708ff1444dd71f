#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/player_choices.hpp"
#include "platform/window/window_options.hpp"
#include "sound/square_voice.hpp"

namespace vq {

// What the window keeps between runs, in $XDG_CONFIG_HOME/vardenquest/settings
// (~/.config/vardenquest/settings): the window's size, place and fullscreen, the
// scale, the speaker and its volume and mute, and --skip-credits. Nothing of the
// game is kept: the difficulty, passwords and levels stay as the original had them.
struct WindowSettings {
    WindowPlace place;  // width 0: none kept
    bool fullscreen = false;
    int scale = 0;
    VoiceSettings voice;
    bool skipCredits = false;
};

// A settings file as read: the entries this version understands (the others
// at their defaults), the lines it does not (entries of another version, the
// player's comments), to be written back untouched, and the first fault found.
struct SettingsFile {
    WindowSettings settings;
    std::vector<std::string> keptLines;
    std::string fault;  // "line N: ..."; empty when every line was read
    // The fault is the file's as a whole (cut short, too large, text after its
    // end): nothing in it is used.
    bool unusable = false;
};

// The file as text, and back. A line that is not text, a value out of range, or
// an entry given twice leaves that entry at its default and the others as read.
std::string formatWindowSettings(const WindowSettings& settings,
                                 const std::vector<std::string>& keptLines = {});
SettingsFile readWindowSettings(std::string_view text);

// The settings file of one window run: read before the window opens, written as
// it closes, both left out with --no-settings or when there is no home folder.
// Neither ever fails the run: a damaged file gives one warning and what of it
// can be read, and is kept beside the new one as settings.bad when the window
// closes; a file that cannot be written gives one warning.
class RememberedWindow {
public:
    explicit RememberedWindow(bool used);

    // Takes the remembered settings into the run, where no option was given
    // (the options named in `given`); a replay takes none of the game's choices.
    void apply(const std::set<std::string>& given, WindowOptions& window, PlayerChoices* choices);
    // Writes the file with the window as it closed and the run's scale and
    // sound; the window options' `closing` calls it, before the window is
    // taken down (on Windows also when the session ends).
    void save(const WindowOptions& window);

private:
    // Keeps the damaged file as settings.bad before it is replaced; false, with
    // the reason, when it cannot be kept.
    bool keepDamagedFile(std::string& error);

    std::string path_;
    WindowSettings settings_;
    std::vector<std::string> keptLines_;
    bool damaged_ = false;
    // A damaged file's bytes, when it could be read at all.
    std::optional<std::string> damagedBytes_;
    bool closed_ = false;
    WindowPlace closedPlace_;
    bool closedFullscreen_ = false;
};

}  // namespace vq
