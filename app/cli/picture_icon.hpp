#pragma once

#include <string>
#include <vector>

#include "display/display_state.hpp"
#include "formats/png_file.hpp"

namespace vq {

// An icon made of a picture on the screen: every pixel drawn (of any colour but
// the background's, 0) inside their bounding box, set square and centred on a
// transparent ground, as the picture looks on a 4:3 screen.

// The icon at size x size pixels: whole blocks of pixels when the picture fits
// (pixel art stays sharp), averaged where it must shrink. False when the
// screen is the text mode or nothing is drawn.
bool renderIcon(const DisplayState& display, int size, RgbaImage& icon);

// The sizes a Windows icon file holds: the shell's small and large icons at
// every display scale from 100 % to 200 % (16 to 64) and its largest views
// (256). No 96: the portrait fits it only at its own size, half of it, and
// Windows shrinks the 256 for it instead.
inline constexpr int kWindowsIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

// The same icon as an SVG drawing, one rectangle for each run of a colour along
// a row, one unit a square screen pixel. Empty when renderIcon would fail.
std::string iconSvg(const DisplayState& display);

// The window's icon, the wizard's portrait as the installed icons show it, at
// the sizes a window's title bar and task bar use.
std::vector<RgbaImage> windowIcons();

}  // namespace vq
