#pragma once

#include <set>
#include <string>
#include <string_view>

#include "app/player_choices.hpp"
#include "platform/window/window_options.hpp"
#include "sound/square_voice.hpp"

namespace vq {

// What the window keeps between runs, in $XDG_CONFIG_HOME/vardenquest/window
// (~/.config/vardenquest/window): the window's size, place and fullscreen, the
// scale, the speaker and its volume and mute, and --skip-credits. Nothing of the
// game is kept: the difficulty, passwords and levels stay as the original had them.
struct WindowSettings {
    WindowPlace place;  // width 0: none kept
    bool fullscreen = false;
    int scale = 0;
    VoiceSettings voice;
    bool skipCredits = false;
};

// The file as text, and back; false with "line N: ..." when it is damaged (cut
// short, not text, an unknown or repeated entry, a value out of range).
std::string formatWindowSettings(const WindowSettings& settings);
bool parseWindowSettings(std::string_view text, WindowSettings& settings, std::string& error);

// The settings file of one window run: read before the window opens, written as
// it closes, both left out with --no-settings or when there is no home folder.
// Neither ever fails the run: a damaged file gives one warning and the
// defaults, a file that cannot be written one warning.
class RememberedWindow {
public:
    explicit RememberedWindow(bool used);

    // Takes the remembered settings into the run, where no option was given
    // (the options named in `given`); a replay takes none of the game's choices.
    void apply(const std::set<std::string>& given, WindowOptions& window, PlayerChoices* choices);
    // Writes the file with the window as it closed (noted through the window
    // options' `closing`) and the run's scale and sound; the window options'
    // `sessionEnding` writes it too, for a program that ends there.
    void save(const WindowOptions& window);

private:
    std::string path_;
    WindowSettings settings_;
    bool closed_ = false;
    WindowPlace closedPlace_;
    bool closedFullscreen_ = false;
};

}  // namespace vq
