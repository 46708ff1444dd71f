#pragma once

#include <cstdint>
#include <string>

#include "core/machine.hpp"

namespace vq {

// Key strings of the keys the game reads.
inline const std::string kKeyUp{'\0', 'H'};
inline const std::string kKeyDown{'\0', 'P'};
inline const std::string kKeyLeft{'\0', 'K'};
inline const std::string kKeyRight{'\0', 'M'};
inline const std::string kKeyEnter{"\r"};
inline const std::string kKeyEsc{"\x1b"};

// One key from the queue without waiting: "", one character, or character 0
// plus the scan code.
std::string pollKey(Machine& machine);

// Wait n seconds (18.2 Hz ticks), or until a key goes down; 0 waits for a key.
// The key stays in the queue; keys already waiting do not end the pause.
void pauseSeconds(Machine& machine, int32_t seconds);
// The tick count of a pause of n seconds: 18 n plus n/5 rounded, 3 and 4 upward.
int64_t pauseTicks(int32_t seconds);

// Seconds since midnight with hundredths, in steps of the 18.2 Hz clock.
float timerSeconds(Machine& machine);

inline constexpr double kPauseTickSeconds = 65536.0 / 1193182.0;

}  // namespace vq
