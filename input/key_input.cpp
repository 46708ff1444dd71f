/*
 * Turns queued keystrokes into key strings and measures time in timer ticks of about 54.9 ms.
 */
#include "input/key_input.hpp"

#include <cmath>

namespace vq {

std::string pollKey(Host& host, KeyboardQueue& keyboard) {
    host.pump();
    Keystroke stroke;
    if (!keyboard.take(stroke)) {
        host.idleForKey();
        return {};
    }
    return keyStringOf(stroke);
}

int64_t pauseTicks(int32_t n) {
    // Out of range gives 0 ticks, which pauseSeconds treats as waiting for a key.
    if (n < 1 || n > 131071) return 0;
    // For 7 seconds the remainder 2 adds nothing: 126 + 1 = 127 ticks. For 8 the remainder 3 does:
    // 144 + 2 = 146.
    const int64_t fifth = n / 5 + (n % 5 >= 3 ? 1 : 0);
    return 18 * static_cast<int64_t>(n) + fifth;
}

void pauseSeconds(Host& host, const KeyboardQueue& keyboard, int32_t seconds) {
    const int64_t ticks = pauseTicks(seconds);
    // Comparing the count, not the queue, lets a bare modifier or a key lost to a full buffer end
    // the pause.
    const uint64_t downsBefore = keyboard.keyDownCount();
    const double end = host.seconds() + static_cast<double>(ticks) * kPauseTickSeconds;
    for (;;) {
        host.pump();
        if (keyboard.keyDownCount() != downsBefore) return;
        if (ticks == 0) {
            host.idleForKey();
        } else {
            if (host.seconds() >= end) return;
            host.waitUntil(end);
        }
    }
}

float timerSeconds(Host& host) {
    const TimeOfDay t = host.timeOfDay();
    // The clock only moves when the 18.2 Hz timer ticks.
    const double exact = ((t.hours * 60.0 + t.minutes) * 60.0 + t.seconds) + t.hundredths / 100.0;
    const double ticked = std::floor(exact / kPauseTickSeconds + 1e-9) * kPauseTickSeconds;
    const auto totalHundredths = static_cast<int64_t>(std::floor(ticked * 100.0 + 1e-9));
    return static_cast<float>(totalHundredths) / 100.0f;
}

}  // namespace vq
