#include <benchmark/benchmark.h>

#include <string>

#include "game/game_state.hpp"
#include "game/machine.hpp"
#include "platform/headless/headless_host.hpp"
#include "play/level_field.hpp"

namespace {

// Building one level's whole field: mode switches, frame, spinner prints, items,
// monster, sign, wizard and scenery. The busy pauses are set to no time at all.
void buildField(benchmark::State& state) {
    std::string error;
    auto script = vq::parseScript("clock 10:00:00.00\nidle\n", error);
    vq::HeadlessHost host(*script, ".");
    vq::Machine machine(host);
    machine.settings.busyPauseMicroseconds = 0;
    vq::GameState game;
    game.level = static_cast<float>(state.range(0));
    game.lives = 5;
    for (auto _ : state) {
        vq::LevelState level;
        level.stepsLeft = game.stepBudget;
        vq::startField(machine, game, level);
        benchmark::DoNotOptimize(machine.display.pixels.data());
    }
}
BENCHMARK(buildField)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
