#pragma once

#include <cstdint>

namespace vq {

// The tone generator's clock: the PC timer reprogrammed to 1193182/2048 Hz
// while music plays.
inline constexpr double kToneTicksPerSecond = 1193182.0 / 2048.0;
inline constexpr double kToneTickSeconds = 2048.0 / 1193182.0;

enum class ToneKind : uint8_t { Tone, Rest, Gap };

// One step for the tone generator. Rests and gaps are both silence; only the
// gaps between articulated notes are left out when the foreground wait counts.
struct ToneEntry {
    ToneKind kind = ToneKind::Rest;
    int hz = 0;          // 0 for rests and gaps
    uint16_t ticks = 1;  // 1..65535
};

// An entry placed on the timeline: it sounds from startTick for entry.ticks.
struct TimedTone {
    int64_t startTick = 0;
    ToneEntry entry;
    int64_t endTick() const { return startTick + entry.ticks; }
};

const char* toneKindName(ToneKind kind);

}  // namespace vq
