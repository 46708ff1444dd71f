#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// What a window's --frame-stats tells as it closes: the frames shown, how soon
// the first came after the program was loaded, and how long the keys the game
// read took to reach the screen. The SDL and Win32 windows each keep one.
class FrameStats {
public:
    // Timed from the first key the game can read that is not yet on screen.
    void keyDown(double now) {
        if (keySince_ < 0) keySince_ = now;
    }
    // The game has run since its key and the screen is as it was: the key changed
    // nothing there, and is not waited for.
    void keyChangedNothing() { keySince_ = -1; }
    // A frame went out at now (the host's clock), sinceLoad seconds after the
    // program was loaded.
    void frameShown(double now, double sinceLoad);

    // One line, without its end: "N frames shown in S s, the first F ms after
    // start; key to screen over K keys: median …, mean …, p99 …, longest … ms".
    std::string summary(double seconds) const;

private:
    uint64_t frames_ = 0;
    double firstAfterLoad_ = 0;
    double keySince_ = -1;
    std::vector<double> keyLatencies_;  // seconds from a key going down to the frame after it
};

}  // namespace vq
