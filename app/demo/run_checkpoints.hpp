#pragma once

#include "game/machine.hpp"
#include "game/run_watcher.hpp"
#include "platform/demo/checkpoint_digest.hpp"
#include "platform/demo/recording_host.hpp"

namespace vq {

// The numbers of a run that a checkpoint holds beside its screen.
RunNumbers runNumbersOf(const Machine& machine, const GameState& game);

// While it lives, a recording host takes its checkpoints of this run: it reads
// the run's numbers, and the run asks for a checkpoint at every level's start
// and victory (it is the machine's watcher meanwhile). Whatever the run does, it
// only tells; it never changes a screen, a tune or a tick.
class CheckpointFeed : public RunWatcher {
public:
    CheckpointFeed(RecordingHost& recorder, Machine& machine, const GameState& game);
    ~CheckpointFeed() override;
    CheckpointFeed(const CheckpointFeed&) = delete;
    CheckpointFeed& operator=(const CheckpointFeed&) = delete;

    void screenStarts(Screen screen, const GameState& game) override;
    void tryEnds(const GameState& game, TryEnd end, float stepsWalked) override;

private:
    RecordingHost& recorder_;
    Machine& machine_;
    unsigned levelsStarted_ = 0;  // a bit for each level
};

}  // namespace vq
