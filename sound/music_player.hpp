#pragma once

#include <string_view>

#include "core/machine.hpp"

namespace vq {

// Interprets one music command string: queues its notes and rests for the tone
// generator and, in foreground mode, waits until all but its last note has
// played. A malformed string is "Illegal function call".
void playMusic(Machine& machine, std::string_view text);

// The short tone of the bell and of a key that line input refuses.
void beep(Machine& machine);

// The tone generator's clock now, in ticks (fractional).
double toneTicksNow(Machine& machine);

}  // namespace vq
