#pragma once

#include <string>

#include "base/fatal_error.hpp"
#include "display/display_state.hpp"

namespace vq {

// What the picture tools share: their messages, the zoom option and the PNG.

// "vardenquest TOOL: MESSAGE" and a pointer to the tool's help; status 2.
int toolUsageError(const std::string& tool, const std::string& message);
// A zoom of 1 to 16.
bool parseZoom(const std::string& text, int& zoom);
// Writes the screen as shown, each pixel zoom x zoom; 0, or 2 with a message.
int writeScreenPng(const DisplayState& display, const std::string& path, int zoom);
// The game's own fatal message (and where it happened) on stderr; status 1.
int reportDrawingFault(const FatalError& error);

}  // namespace vq
