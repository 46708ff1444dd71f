#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "display/screen_image.hpp"
#include "formats/png_file.hpp"
#include "game/game_state.hpp"
#include "game/machine.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/shot_files.hpp"
#include "play/level_field.hpp"

namespace {

// Level 1's field, the screen a shot most often holds.
const vq::DisplayState& fieldScreen() {
    static vq::Machine* machine = [] {
        std::string error;
        static vq::HeadlessHost host(*vq::parseScript("clock 10:00:00.00\nidle\n", error), ".");
        static vq::Machine m(host);
        m.settings.busyPauseMicroseconds = 0;
        vq::GameState game;
        game.level = 1;
        vq::LevelState level;
        vq::startField(m, game, level);
        return &m;
    }();
    return machine->display;
}

std::string benchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// The shot as it was written before: the RGB image, filtered, fast zlib.
void writeRgbPng(benchmark::State& state) {
    vq::RgbImage image;
    const std::string path = benchFile("vq_bench_rgb.png");
    std::string error;
    for (auto _ : state) {
        vq::renderScreen(fieldScreen(), image);
        if (!vq::writePng(path, image, 1, error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(writeRgbPng)->Unit(benchmark::kMicrosecond);

// A shot's PNG now: colour numbers and the palette.
void writePalettePng(benchmark::State& state) {
    vq::IndexedImage image;
    const std::string path = benchFile("vq_bench_palette.png");
    std::string error;
    for (auto _ : state) {
        vq::renderIndexed(fieldScreen(), image);
        if (!vq::writePng(path, image, error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(writePalettePng)->Unit(benchmark::kMicrosecond);

// A whole shot: the PNG and the text of the screen beside it.
void writeWholeShot(benchmark::State& state) {
    const std::string folder = benchFile("vq_bench_shots");
    std::string error;
    for (auto _ : state)
        if (!vq::writeShot(fieldScreen(), folder, "field", error))
            state.SkipWithError(error.c_str());
    std::filesystem::remove_all(folder);
}
BENCHMARK(writeWholeShot)->Unit(benchmark::kMicrosecond);

}  // namespace
