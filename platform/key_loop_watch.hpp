#pragma once

#include <cstdint>

namespace vq {

class DisplayState;
class KeyboardQueue;

// Tells a loop that waits for nothing but a key (`while (pollKey(m).empty()) {}`)
// from one that does its own work between polls (the circling stars, a timed
// wait). Only the first may be left asleep until a key: the second must get its
// turn back, or it stops where it is. A host reports every clock read and wait
// of the game; at each empty poll the watch also looks at the screen's version
// and the key queue.
//
// Two passes in a row must be bare, not one: the victory page first drains the
// keys typed before it (its last, empty poll is followed at once by the first
// poll of the stars' loop), so one bare pass proves nothing.
class KeyLoopWatch {
public:
    // The game read the clock or the time of day, or waited for a time.
    void gameActed() { acted_ = true; }

    // At an empty poll: has the game done nothing but poll for the last two passes?
    bool onlyPolling(const DisplayState& display, const KeyboardQueue& keyboard);

private:
    bool acted_ = true;
    uint64_t version_ = ~uint64_t{0};
    uint64_t keyDowns_ = ~uint64_t{0};
    int queued_ = -1;
    int barePasses_ = 0;
};

}  // namespace vq
