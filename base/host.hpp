#pragma once

#include <cstdint>

namespace vq {

class DisplayState;
class KeyboardQueue;
class ToneQueue;

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// The one boundary between the game and the outside world. Time, key events and
// showing the screen all pass through here, so a host with a virtual clock can
// run the whole game exactly and fast.
class Host {
public:
    virtual ~Host() = default;

    // The services the host feeds: key events go into the queue, frames come from
    // the display. Called once, before the game starts.
    virtual void attach(const DisplayState& display, KeyboardQueue& keyboard) = 0;
    // The tone timeline a host with a sound device plays from, after attach; null
    // before the timeline goes away.
    virtual void attachTones(const ToneQueue* tones) { (void)tones; }

    // Monotonic seconds since the run started; virtual when headless.
    virtual double seconds() = 0;
    // The run goes on from its journal, whose last reading was `seconds`: from
    // now on seconds() reads on from there, with no time gone by, and waits and
    // tones keep to that clock. Told only to the host a continued run hands its
    // keys to (a window, a page, a script); no other host keeps a clock of its own.
    virtual void resumeClockAt(double seconds) { (void)seconds; }
    // The local time of day, with hundredths.
    virtual TimeOfDay timeOfDay() = 0;

    // Deliver pending key events; present the screen if it is due.
    virtual void pump() = 0;
    // Sleep until time t, delivering events; return early when a key goes down.
    virtual void waitUntil(double t) = 0;
    // The game is waiting for a key that has not come (an empty queue was read, or a
    // pause only a key can end): show the screen and idle until an event or briefly.
    virtual void idleForKey() = 0;
};

}  // namespace vq
