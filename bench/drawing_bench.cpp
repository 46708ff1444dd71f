#include <benchmark/benchmark.h>

#include "display/display_state.hpp"
#include "display/draw_commands.hpp"
#include "display/raster.hpp"
#include "frontend/front_pictures.hpp"
#include "play/level_pictures.hpp"

namespace {

// The menu's dagger, four strings in mode 13.
void drawMenuDagger(benchmark::State& state) {
    vq::DisplayState display;
    vq::setScreenMode(display, 13);
    for (auto _ : state) {
        for (auto s : vq::daggerPicture) vq::runDrawCommands(display, s);
        benchmark::DoNotOptimize(display.pixels.data());
    }
}
BENCHMARK(drawMenuDagger);

// The level-1 tree, its start move and five strings in mode 12; a level draws up
// to 13 of them.
void drawLevelOneTree(benchmark::State& state) {
    vq::DisplayState display;
    vq::setScreenMode(display, 12);
    for (auto _ : state) {
        vq::drawTree(display, 145, 300);
        benchmark::DoNotOptimize(display.pixels.data());
    }
}
BENCHMARK(drawLevelOneTree);

// A line across the whole mode 12 screen, corner to corner.
void drawScreenDiagonal(benchmark::State& state) {
    vq::DisplayState display;
    vq::setScreenMode(display, 12);
    for (auto _ : state) {
        vq::drawLine(display, 0, 0, 639, 479, 7);
        benchmark::DoNotOptimize(display.pixels.data());
    }
}
BENCHMARK(drawScreenDiagonal);

// A fill of the whole mode 12 screen, 307 200 pixels in 480 spans.
void fillWholeScreen(benchmark::State& state) {
    vq::DisplayState display;
    vq::setScreenMode(display, 12);
    int paint = 1;
    for (auto _ : state) {
        vq::floodFill(display, 320, 240, paint, paint);
        paint = paint % 15 + 1;
        benchmark::DoNotOptimize(display.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(fillWholeScreen);

// A fill that winds through a comb of 30 teeth across the mode 12 screen, so
// that spans turn back at every tooth.
void fillComb(benchmark::State& state) {
    vq::DisplayState display;
    vq::setScreenMode(display, 12);
    for (int x = 20; x < 620; x += 20) {
        const bool fromTop = (x / 20) % 2 == 0;
        vq::drawLine(display, x, fromTop ? 0 : 40, x, fromTop ? 439 : 479, 15);
    }
    const vq::DisplayState outline = display;
    for (auto _ : state) {
        state.PauseTiming();
        display.pixels = outline.pixels;
        state.ResumeTiming();
        vq::floodFill(display, 5, 5, 7, 15);
        benchmark::DoNotOptimize(display.pixels.data());
    }
}
BENCHMARK(fillComb);

}  // namespace
