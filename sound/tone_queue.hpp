#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "sound/tone_entry.hpp"

namespace vq {

// A return of playMusic: the tick, and how many entries had been queued by then.
struct MusicReturn {
    int64_t tick = 0;
    std::size_t entriesBefore = 0;
};

// Told of everything a run queues, the moment it is queued, in time order: the
// tone log and the WAV file are written from it as the run goes. Called with the
// queue's lock held, so it must not call back into the queue.
class ToneListener {
public:
    virtual void toneQueued(const TimedTone& tone) = 0;
    // playMusic returned at tick.
    virtual void musicReturned(int64_t tick) = 0;

protected:
    ToneListener() = default;
    ToneListener(const ToneListener&) = default;
    ToneListener& operator=(const ToneListener&) = default;
    ~ToneListener() = default;
};

// Everything a run queued, kept in memory: for the tools' short strings and the tests.
struct ToneRecording final : ToneListener {
    std::vector<TimedTone> entries;
    std::vector<MusicReturn> returns;

    void toneQueued(const TimedTone& tone) override { entries.push_back(tone); }
    void musicReturned(int64_t tick) override { returns.push_back({tick, entries.size()}); }
};

// The tone generator's queue, kept as a timeline: each entry gets its start tick
// when it is appended (the end of the previous entry, or the next tick when the
// generator is idle). Busy, waiting and ticks left are then read off the clock,
// so the timing is exact with or without a sound device and in virtual time.
// The audio thread reads a window of it while the game appends; a mutex guards
// the two.
class ToneQueue {
public:
    // At most this many entries wait behind the sounding one.
    static constexpr int kCapacity = 38;

    // Appends at the end of the timeline; returns the start tick given.
    int64_t append(const ToneEntry& entry, double nowTicks);

    // Entries that have not started yet at nowTicks.
    int waiting(double nowTicks) const;
    bool busy(double nowTicks) const;
    // The tick at which the first waiting entry starts sounding, freeing a place.
    int64_t nextStartTick(double nowTicks) const;
    // When a foreground playMusic may return: at most one tone or rest still to
    // come and the entry sounding played out.
    int64_t foregroundReturnTick(double nowTicks) const;
    // The tick at which everything queued has played.
    int64_t endTick() const;

    // The entries that overlap [fromTick, toTick), for the synthesiser.
    void copyWindow(double fromTick, double toTick, std::vector<TimedTone>& out) const;

    // Tells the listener of every entry and return from now on (nullptr stops).
    void record(ToneListener* listener);
    void recordReturn(int64_t tick);

private:
    void forgetBefore(double tick);

    mutable std::mutex mutex_;
    std::deque<TimedTone> timeline_;  // in time order, back to back or with idle time
    int64_t endTick_ = 0;
    ToneListener* listener_ = nullptr;
};

}  // namespace vq
