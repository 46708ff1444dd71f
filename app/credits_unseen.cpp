/*
 * Runs the opening credits on a second Machine whose host never really waits: each wait just moves
 * a counter of seconds forward. Display, random generator, music and settings are copied in before
 * the run, and all but the settings are copied back after it. The game state is shared, so changes
 * to it apply directly.
 */
#include "app/credits_unseen.hpp"

#include <algorithm>

#include "base/host.hpp"
#include "frontend/opening_credits.hpp"

namespace vq {

namespace {

// A clock that jumps to every deadline and a keyboard no one types on.
class InstantHost : public Host {
public:
    void attach(const DisplayState&, KeyboardQueue&) override {}
    double seconds() override { return now_; }
    TimeOfDay timeOfDay() override { return TimeOfDay{}; }
    void pump() override {}
    void waitUntil(double t) override { now_ = std::max(now_, t); }
    void idleForKey() override { now_ += 1.0; }

private:
    double now_ = 0;
};

}  // namespace

Screen runCreditsUnseen(Machine& m, GameState& game) {
    InstantHost instant;
    Screen next;
    {
        Machine unseen(instant);
        unseen.display = m.display;
        unseen.random = m.random;
        unseen.music = m.music;
        unseen.settings = m.settings;
        next = showOpeningCredits(unseen, game);
        const uint64_t shownVersion = m.display.version;
        m.display = unseen.display;
        // Ends above both counts, so the version the player's display had is never repeated: 12
        // shown and 40 unseen give 41.
        m.display.version = std::max(shownVersion, unseen.display.version) + 1;
        m.random = unseen.random;
        m.music = unseen.music;
    }
    return next;
}

}  // namespace vq
