#pragma once

#include "sound/tone_queue.hpp"

namespace vq::testing {

// How many entries of one kind a recording holds.
inline int countKind(const ToneRecording& recording, ToneKind kind) {
    int n = 0;
    for (const TimedTone& t : recording.entries) n += t.entry.kind == kind ? 1 : 0;
    return n;
}

}  // namespace vq::testing
