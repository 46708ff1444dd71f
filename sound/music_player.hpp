#pragma once

#include <string_view>

#include "base/host.hpp"
#include "sound/music_state.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

// Interprets one music command string: queues its notes and rests for the tone
// generator and, in foreground mode, waits until all but its last note has
// played. A malformed string is "Illegal function call".
void playMusic(Host& host, MusicState& music, ToneQueue& tones, std::string_view text);

// The short tone of the bell and of a key that line input refuses.
void beep(Host& host, ToneQueue& tones);

// The tone generator's clock now, in ticks (fractional).
double toneTicksNow(Host& host);

}  // namespace vq
