#include "sound/tone_queue.hpp"

#include <algorithm>
#include <cmath>

#include "base/checked_number.hpp"
#include "base/fatal_error.hpp"

namespace vq {

namespace {

// Clock readings a hair before a tick boundary count as on it, so that a wait
// until a tick ends on that tick despite rounding in seconds.
constexpr double kTickSlack = 1e-6;

// Played entries are kept this long for an audio device that runs behind.
constexpr double kKeepTicks = 4 * kToneTicksPerSecond;

bool started(const TimedTone& t, double nowTicks) {
    return static_cast<double>(t.startTick) <= nowTicks + kTickSlack;
}

bool finished(const TimedTone& t, double nowTicks) {
    return static_cast<double>(t.endTick()) <= nowTicks + kTickSlack;
}

// The first whole tick at or after now. A clock past what the ticks count (some
// 500 million years) stops the run as the original's arithmetic would.
int64_t tickAt(double nowTicks) {
    const auto tick = checkedInteger<int64_t>(std::ceil(nowTicks - kTickSlack));
    if (!tick) throw FatalError(kOverflow, "the tone queue's clock");
    return *tick;
}

}  // namespace

int64_t ToneQueue::append(const ToneEntry& entry, double nowTicks) {
    std::lock_guard lock(mutex_);
    forgetBefore(nowTicks - kKeepTicks);
    const int64_t nextTick = tickAt(nowTicks);
    const TimedTone timed{std::max(endTick_, nextTick), entry};
    timeline_.push_back(timed);
    endTick_ = timed.endTick();
    if (listener_) listener_->toneQueued(timed);
    return timed.startTick;
}

int ToneQueue::waiting(double nowTicks) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (auto it = timeline_.rbegin(); it != timeline_.rend() && !started(*it, nowTicks); ++it)
        ++count;
    return count;
}

bool ToneQueue::busy(double nowTicks) const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(endTick_) > nowTicks + kTickSlack;
}

int64_t ToneQueue::nextStartTick(double nowTicks) const {
    std::lock_guard lock(mutex_);
    int64_t tick = endTick_;
    for (auto it = timeline_.rbegin(); it != timeline_.rend() && !started(*it, nowTicks); ++it)
        tick = it->startTick;
    return tick;
}

int64_t ToneQueue::foregroundReturnTick(double nowTicks) const {
    std::lock_guard lock(mutex_);
    // The second-to-last tone or rest still to play decides.
    int notesSeen = 0;
    const TimedTone* earliest = nullptr;
    for (auto it = timeline_.rbegin(); it != timeline_.rend() && !finished(*it, nowTicks); ++it) {
        if (it->entry.kind != ToneKind::Gap && ++notesSeen == 2) return it->endTick();
        earliest = &*it;
    }
    // Without one, the entry already sounding (a gap, or the last note of music
    // queued before) plays out first; one that starts only now is still waiting.
    if (earliest && static_cast<double>(earliest->startTick) < nowTicks - kTickSlack)
        return earliest->endTick();
    return tickAt(nowTicks);
}

int64_t ToneQueue::endTick() const {
    std::lock_guard lock(mutex_);
    return endTick_;
}

void ToneQueue::copyWindow(double fromTick, double toTick, std::vector<TimedTone>& out) const {
    out.clear();
    std::lock_guard lock(mutex_);
    auto first = std::partition_point(timeline_.begin(), timeline_.end(), [&](const TimedTone& t) {
        return static_cast<double>(t.endTick()) <= fromTick;
    });
    for (auto it = first; it != timeline_.end() && static_cast<double>(it->startTick) < toTick;
         ++it)
        out.push_back(*it);
}

void ToneQueue::record(ToneListener* listener) {
    std::lock_guard lock(mutex_);
    listener_ = listener;
}

void ToneQueue::recordReturn(int64_t tick) {
    std::lock_guard lock(mutex_);
    if (listener_) listener_->musicReturned(tick);
}

void ToneQueue::forgetBefore(double tick) {
    while (!timeline_.empty() && static_cast<double>(timeline_.front().endTick()) < tick)
        timeline_.pop_front();
}

}  // namespace vq
