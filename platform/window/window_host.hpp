#pragma once

#include <memory>
#include <string>

#include "base/host.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// The host people play with: a window, the keyboard, the monotonic clock; the
// SDL window on Linux, the Win32 window on Windows, each defining this.
// Null, with a one-line reason, when there is no display to open it on. In the
// Linux game's own program, which holds no window, this hands the whole run
// over to the window program instead (app/cli/main.cpp), so nothing may be
// written before it is called.
std::unique_ptr<Host> openWindowHost(const WindowOptions& options, std::string& error);
// False in the program that hands its window runs over: what only the window's
// run does (reading and writing the window's settings) is left to the other.
bool windowInThisProgram();

}  // namespace vq
