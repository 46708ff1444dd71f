#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/screen_image.hpp"
#include "sound/square_voice.hpp"

namespace vq {

// Where the window is on the desktop, when not fullscreen.
struct WindowPlace {
    int width = 0;  // 0: not known
    int height = 0;
    bool positioned = false;
    int x = 0;  // the frame's top-left corner, where a window manager puts a window
    int y = 0;
    bool maximized = false;  // maximised; the size and place are those it comes back to
};

// How the player wants the window; set from the command line and the settings file.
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
    WindowPlace place;                  // a remembered size and place (width 0: from scale)
    // Told, as the window closes and before it is taken down, where it was when
    // last windowed and whether it was fullscreen (with the display gone, as
    // the window last heard it).
    std::function<void(const WindowPlace& windowed, bool fullscreen)> closing;
    // Told when Windows ends the session, which ends the program as soon as the
    // window has heard it, before the game has unwound: what the run would
    // write at its end is written here (closing is told just before).
    std::function<void()> sessionEnding;
};

}  // namespace vq
