// Any bytes given to playMusic either play or stop with "Illegal function call";
// the tone timeline stays back to back and within its limits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/fatal_error.hpp"
#include "game/machine.hpp"
#include "game/machine_services.hpp"
#include "platform/headless/virtual_clock_host.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vq::VirtualClockHost host;
    vq::Machine machine(host);
    vq::ToneRecording recording;
    machine.tones.record(&recording);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        vq::playMusic(machine, text);
    } catch (const vq::FatalError& error) {
        if (error.message() != vq::kIllegalFunctionCall) __builtin_trap();
    }
    // These limits are checked after a refused string too, since the handler above falls through
    // to here.
    const vq::MusicState& music = machine.music;
    if (music.tempo < 32 || music.tempo > 255 || music.defaultLength < 1 ||
        music.defaultLength > 64 || music.octave < 0 || music.octave > 6)
        __builtin_trap();
    // Holds the end tick of the entry before. If that is 10, a next entry starting at 9 traps and
    // one starting at 10 passes. Entries that are not tones skip the pitch range but still need a
    // length above zero.
    int64_t end = 0;
    for (const vq::TimedTone& t : recording.entries) {
        if (t.startTick < end || t.entry.ticks == 0) __builtin_trap();
        if (t.entry.kind == vq::ToneKind::Tone && (t.entry.hz < 65 || t.entry.hz > 7902))
            __builtin_trap();
        end = t.endTick();
    }
    // The recording was declared after the machine and so is destroyed first; detaching it keeps
    // the machine from holding a dead pointer.
    machine.tones.record(nullptr);
    return 0;
}
