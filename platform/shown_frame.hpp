#pragma once

#include <cstdint>
#include <vector>

#include "display/display_state.hpp"

namespace vq {

// What the player last saw: a copy of the indexed screen, not of its pixels, so
// telling "the game redrew the same thing" from a real change costs a compare of
// at most 300 KB and no palette conversion. A menu that reprints its cursor on
// every pass bumps the display's version without changing this.
class ShownFrame {
public:
    // Does the display (in this blink phase) look different from what was shown?
    bool differsFrom(const DisplayState& display, bool blinkOn) const;
    void remember(const DisplayState& display, bool blinkOn);
    // Nothing is shown yet (or the window lost its picture): the next check differs.
    void forget() { valid_ = false; }

    // Blinking only matters on a text page that holds a blinking cell.
    static bool hasBlinkingCell(const DisplayState& display);

private:
    bool valid_ = false;
    bool graphics_ = false;
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    bool blinkOn_ = true;
    Palette palette_{};
    std::vector<uint8_t> pixels_;
    std::vector<TextCell> cells_;
};

}  // namespace vq
