#include <benchmark/benchmark.h>

#include "display/display_state.hpp"
#include "display/text_output.hpp"

namespace {

// A full mode 12 screen of text, the heaviest printing the game does.
void printFullScreen(benchmark::State& state) {
    vq::DisplayState display;
    vq::setScreenMode(display, 12);
    const std::string row(79, 'x');
    for (auto _ : state) {
        vq::moveCursor(display, 1, 1);
        for (int r = 0; r < 29; ++r) vq::printLine(display, row);
        benchmark::DoNotOptimize(display.pixels.data());
    }
}
BENCHMARK(printFullScreen);

}  // namespace
