#pragma once

#include <cstdint>
#include <functional>

#include "base/host.hpp"
#include "platform/demo/demo_reader.hpp"
#include "platform/demo/recording_host.hpp"
#include "platform/demo/replay_host.hpp"

namespace vq {

// A run that goes on from its journal: every call is answered from the journal,
// unseen and as fast as the machine goes, until it is used up; from then on the
// live host answers, its clock going on from the journal's last reading, so the
// game finds itself exactly where the run was cut off (the same screen, field,
// steps, lives and tune) and the player's keys take over. The live host is
// recorded, and the journal's events are recorded as the replay takes them, so
// the whole run stays one demo. A journal the run parts from throws
// DemoMismatch while it is replayed, before the live host has been called once.
class ContinuedHost : public Host {
public:
    // journal: its settings read, and read open ended.
    ContinuedHost(DemoReader& journal, RecordingHost& live);

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    void attachTones(const ToneQueue* tones) override;
    double seconds() override;
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;

    // Where the journal's checkpoints read the run's numbers from, while the run lasts.
    void watchRun(RunNumbersSource numbers) { replay_.watchRun(std::move(numbers)); }
    // Told once, as the live host takes over.
    void onHandOver(std::function<void()> handOver) { handOver_ = std::move(handOver); }

private:
    bool replaying();

    DemoReader& journal_;
    ReplayHost replay_;
    RecordingHost& live_;
    const ToneQueue* tones_ = nullptr;
    bool handedOver_ = false;
    std::function<void()> handOver_;
};

}  // namespace vq
