#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/machine.hpp"
#include "input/key_input.hpp"
#include "input/line_input.hpp"
#include "sound/music_player.hpp"

namespace vq {

// The services' entry points as the screens call them, on the whole machine.
// The services themselves take only the parts they use, so they stay below it.

inline std::string pollKey(Machine& m) {
    return pollKey(m.host, m.keyboard);
}
inline void pauseSeconds(Machine& m, int32_t seconds) {
    pauseSeconds(m.host, m.keyboard, seconds);
}
inline float timerSeconds(Machine& m) {
    return timerSeconds(m.host);
}

inline LineInputParts lineInputParts(Machine& m) {
    return {m.host, m.keyboard, m.display, m.tones};
}
inline std::string inputLine(Machine& m, std::string_view prompt, bool askMark) {
    return inputLine(lineInputParts(m), prompt, askMark);
}
inline float inputNumber(Machine& m, std::string_view prompt, bool askMark) {
    return inputNumber(lineInputParts(m), prompt, askMark);
}

inline void playMusic(Machine& m, std::string_view text) {
    playMusic(m.host, m.music, m.tones, text);
}
inline void beep(Machine& m) {
    beep(m.host, m.tones);
}
inline double toneTicksNow(Machine& m) {
    return toneTicksNow(m.host);
}

}  // namespace vq
