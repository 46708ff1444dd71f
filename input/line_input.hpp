#pragma once

#include <string>
#include <string_view>

#include "base/host.hpp"
#include "display/display_state.hpp"
#include "input/keyboard.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

// What line input works with: keys from the queue, echo on the display, the
// beep of a refused key on the tone generator, and the host to wait on.
struct LineInputParts {
    Host& host;
    KeyboardQueue& keyboard;
    DisplayState& display;
    ToneQueue& tones;
};

// Prints the prompt (and "? " when askMark is set) at the cursor, lets the
// player type and edit a line, and returns it as one text field. A line that
// does not convert is answered with "Redo from start" and asked again.
// Ctrl+C or Ctrl+Break prints "*Break*" and ends the program.
std::string inputLine(const LineInputParts& parts, std::string_view prompt, bool askMark);

// The same for one number, rounded to single precision; "Overflow" or "Type
// mismatch" stand above "Redo from start" when the conversion names an error.
float inputNumber(const LineInputParts& parts, std::string_view prompt, bool askMark);

}  // namespace vq
