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
// (A checkpoint's SCREEN holds it with the trail of text; see docs/demos.md.)
uint64_t screenDigestOf(const DisplayState& display);
// The run's numbers and the demo's settings.
uint32_t stateDigestOf(const DemoSettings& settings, const RunNumbers& numbers);

// The text printed on the screen, folded into `trail`: where a run's keys took
// it, however the screens between its checkpoints looked.
uint64_t textTrailOf(const DisplayState& display, uint64_t trail);

// Takes the checkpoints of one run: the screen as shown there, with the trail
// of the text the screen held at each host call that brought keys, so that a
// run that went another way and came back is found at the next checkpoint. The
// screen's own digest is worked out again only when it has changed.
class CheckpointTaker {
public:
    // A host call brought keys: the screen is the one they came to.
    void keysCame(const DisplayState& display) { trail_ = textTrailOf(display, trail_); }
    Checkpoint take(const DisplayState& display, const DemoSettings& settings,
                    const RunNumbers& numbers);

private:
    uint64_t trail_ = 0;
    const DisplayState* display_ = nullptr;
    uint64_t version_ = 0;
    uint64_t screen_ = 0;
};

}  // namespace vq
