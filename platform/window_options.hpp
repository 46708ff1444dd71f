#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/screen_image.hpp"
#include "sound/square_voice.hpp"

namespace vq {

// How the player wants the window; set from the command line.
struct WindowOptions {
    int scale = 0;              // window of scale x 640 by scale x 480; 0: about 1280x960, fitted
    bool integerScale = false;  // whole blocks of output pixels per screen pixel
    bool fullscreen = false;    // desktop fullscreen from the start (Alt+Enter toggles)
    bool smooth = false;        // nearest-neighbour to a whole multiple, then linear
    bool muteWhenUnfocused = false;
    VoiceSettings voice;      // --volume, --mute, --speaker
    bool frameStats = false;  // on exit, say how many frames were shown and how fast keys showed
    std::optional<double> fixedClock;   // --clock: the time of day, in seconds since midnight
    std::string title = "Vardenquest";  // a replay says so here, never on the game's screen
    std::vector<RgbaImage> icons;       // the window's icon at a few sizes; none: the system's
};

}  // namespace vq
