#pragma once

#include <string>
#include <vector>

#include "game/machine.hpp"
#include "game/machine_services.hpp"
#include "platform/headless/virtual_clock_host.hpp"
#include "sound/tone_queue.hpp"

namespace vq::testing {

// A machine on a bare virtual clock that records every tone it queues.
struct MusicMachine {
    MusicMachine() { machine.tones.record(&recording); }
    ~MusicMachine() { machine.tones.record(nullptr); }

    // Plays the string and gives the tick at which playMusic returned.
    int64_t play(const std::string& text) {
        playMusic(machine, text);
        return recording.returns.back().tick;
    }
    const std::vector<TimedTone>& entries() const { return recording.entries; }
    int64_t totalTicks() const {
        int64_t sum = 0;
        for (const TimedTone& t : recording.entries) sum += t.entry.ticks;
        return sum;
    }
    int count(ToneKind kind) const {
        int n = 0;
        for (const TimedTone& t : recording.entries) n += t.entry.kind == kind ? 1 : 0;
        return n;
    }

    VirtualClockHost host;
    Machine machine{host};
    ToneRecording recording;
};

}  // namespace vq::testing
