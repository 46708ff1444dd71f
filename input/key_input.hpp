#pragma once

#include <cstdint>
#include <string>

#include "base/host.hpp"
#include "base/pc_keys.hpp"
#include "input/keyboard.hpp"

namespace vq {

// One key from the queue without waiting: "", one character, or character 0
// plus the scan code.
std::string pollKey(Host& host, KeyboardQueue& keyboard);

// Wait n seconds (18.2 Hz ticks), or until a key goes down; 0 waits for a key.
// The key stays in the queue; keys already waiting do not end the pause.
void pauseSeconds(Host& host, const KeyboardQueue& keyboard, int32_t seconds);
// The tick count of a pause of n seconds: 18 n plus n/5 rounded, 3 and 4 upward.
int64_t pauseTicks(int32_t seconds);

// Seconds since midnight with hundredths, in steps of the 18.2 Hz clock.
float timerSeconds(Host& host);

inline constexpr double kPauseTickSeconds = 65536.0 / 1193182.0;

}  // namespace vq
