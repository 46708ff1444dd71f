// What the audio thread spends on the voice, and what playMusic costs the game.
#include <benchmark/benchmark.h>

#include <vector>

#include "frontend/front_tunes.hpp"
#include "game/machine.hpp"
#include "game/machine_services.hpp"
#include "platform/headless/virtual_clock_host.hpp"
#include "sound/speaker_stream.hpp"

namespace {

// One audio callback's block of 512 samples in the middle of the title tune.
void renderCallbackBlock(benchmark::State& state, vq::SpeakerSound speaker) {
    vq::VirtualClockHost host;
    vq::Machine machine(host);
    vq::playMusic(machine, "MB");
    vq::playMusic(machine, vq::titleTune);
    vq::SpeakerStream stream(machine.tones, 48000, {60, false, speaker});
    std::vector<float> block(512);
    double now = 2.0;
    for (auto _ : state) {
        stream.fill(block.data(), block.size(), now);
        now += 512.0 / 48000.0;
        if (now > 7.0) now = 2.0;
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}

void soundBlockSoft(benchmark::State& state) {
    renderCallbackBlock(state, vq::SpeakerSound::Soft);
}
void soundBlockRaw(benchmark::State& state) {
    renderCallbackBlock(state, vq::SpeakerSound::Raw);
}
BENCHMARK(soundBlockSoft);
BENCHMARK(soundBlockRaw);

// Interpreting the title tune in the background: 64 entries on an idle generator.
void queueTitleTune(benchmark::State& state) {
    vq::VirtualClockHost host;
    vq::Machine machine(host);
    vq::playMusic(machine, "MB");
    for (auto _ : state) {
        vq::playMusic(machine, vq::titleTune);
        host.advance(10.0);
    }
}
BENCHMARK(queueTitleTune);

}  // namespace
