/*
 * Small steps that screens share: the key waits repeat pollKey, which does the idling, and the
 * pause runs on host time.
 */
#include "game/screen_helpers.hpp"

#include "game/machine_services.hpp"

namespace vq {

Screen startLevel(GameState& game, int level) {
    game.level = static_cast<float>(level);
    return Screen::PlayLevel;
}

void waitForAnyKey(Machine& m) {
    while (pollKey(m).empty()) {
    }
}

void waitForKeyOne(Machine& m) {
    while (pollKey(m) != "1") {
    }
}

void busyPause(Machine& m, int count) {
    if (count <= 0) return;
    // At the default 40 microseconds, a count of 1000 ends 0.04 s from now.
    const double end = m.host.seconds() + count * m.settings.busyPauseMicroseconds * 1e-6;
    m.host.pump();
    while (m.host.seconds() < end) m.host.waitUntil(end);
}

void enterTextMode(Machine& m) {
    setScreenMode(m.display, 2);
    setScreenMode(m.display, 0);
}

}  // namespace vq
