#include "app/demo/run_checkpoints.hpp"

namespace vq {

RunNumbers runNumbersOf(const Machine& machine, const GameState& game) {
    RunNumbers n;
    n.lives = game.lives;
    n.level = game.level;
    n.stepBudget = game.stepBudget;
    n.soundOn = game.soundOn;
    n.randomState = machine.random.state();
    return n;
}

CheckpointFeed::CheckpointFeed(RecordingHost& recorder, Machine& machine, const GameState& game)
    : recorder_(recorder), machine_(machine) {
    recorder_.watchRun([&machine, &game] { return runNumbersOf(machine, game); });
    machine_.watcher = this;
}

CheckpointFeed::~CheckpointFeed() {
    machine_.watcher = nullptr;
    recorder_.watchRun({});
}

// A level's first field and its victory. The tries between need none of their
// own: a walk that went another way shows in the trail of the text on the screen
// at the next checkpoint.
void CheckpointFeed::screenStarts(Screen screen, const GameState& game) {
    if (screen != Screen::PlayLevel) return;
    const auto level = static_cast<unsigned>(game.level);
    const unsigned bit = level < 32 ? 1u << level : 0;
    if (bit && (levelsStarted_ & bit)) return;
    levelsStarted_ |= bit;
    recorder_.checkpointSoon();
}

void CheckpointFeed::tryEnds(const GameState&, TryEnd end, float) {
    if (end == TryEnd::Won) recorder_.checkpointSoon();
}

}  // namespace vq
