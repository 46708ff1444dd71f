#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "display/display_state.hpp"
#include "platform/demo/demo_file.hpp"

namespace vq {

// The numbers of the run a checkpoint holds beside its screen: what decides the
// run from there on that the screen need not show. The game keeps them, so the
// hosts, which never see the game, are given a way to read them.
struct RunNumbers {
    float lives = 0;
    float level = 0;
    float stepBudget = 0;
    float soundOn = 0;
    uint32_t randomState = 0;
};
using RunNumbersSource = std::function<RunNumbers()>;

// XXH64 of the bytes, from `seed`: a fast 64-bit digest that anyone can work out
// again (xxhsum -H1 gives it for seed 0). A checkpoint guards against edits and
// mistakes, not against a forger.
uint64_t xxh64(const uint8_t* bytes, size_t count, uint64_t seed);

// The screen as shown: its size, the colour numbers of its pixels (or its text
// cells: character and attribute) and the palette they are shown through.
uint64_t screenDigestOf(const DisplayState& display);
// The run's numbers and the demo's settings.
uint32_t stateDigestOf(const DemoSettings& settings, const RunNumbers& numbers);

// Takes checkpoints of one screen, working its digest out again only when the
// screen has changed since the last one.
class CheckpointTaker {
public:
    Checkpoint take(const DisplayState& display, const DemoSettings& settings,
                    const RunNumbers& numbers);

private:
    const DisplayState* display_ = nullptr;
    uint64_t version_ = 0;
    uint64_t screen_ = 0;
};

}  // namespace vq
