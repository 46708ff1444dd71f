#pragma once

#include <SDL.h>

#include <vector>

#include "display/screen_image.hpp"

namespace vq {

// Gives the window its icon. SDL hands the window system one picture; under X11
// every size goes into _NET_WM_ICON, so a title bar, a task bar and a switcher
// each take the one drawn for their size instead of a scaled one.
void setWindowIcons(SDL_Window* window, const std::vector<RgbaImage>& icons);

}  // namespace vq
