#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/cli/demo_runs.hpp"
#include "app/cli/run_journal.hpp"
#include "app/demo/run_checkpoints.hpp"
#include "app/player_choices.hpp"
#include "base/host.hpp"
#include "formats/input_lines.hpp"
#include "platform/demo/continued_host.hpp"
#include "platform/demo/demo_reader.hpp"

namespace vq {

// One run of the game on a live host (a window, a script): a new one from the
// player's choices, or the unfinished run in the journal, going on from where
// it was cut off. Either is recorded into the journal as it goes (and into
// --record's file). A journal whose header cannot be read is set aside here;
// one the run parts from throws DemoMismatch from the game's run while it is
// replayed, and is set aside by the caller, which then plays a new run.
class JournaledRun {
public:
    // outputs: where the demo of --record waits for the run's end, when it does.
    JournaledRun(Host& live, RunJournal& journal, const std::string& recordPath,
                 double paceMicroseconds, const PlayerChoices& choices, bool continueJournal,
                 RunOutputs* outputs = nullptr);

    // What the game runs on.
    Host& host() { return continued_ ? static_cast<Host&>(*continued_) : demo_->host(); }
    DemoRecording& demo() { return *demo_; }
    // The run's settings: the journal's when it is continued.
    double paceMicroseconds() const { return settings_.paceMicroseconds; }
    const PlayerChoices& choices() const { return choices_; }
    bool continued() const { return continued_.has_value(); }

    // While it lives, the recorder takes its checkpoints of the run, and the
    // journal's replay matches those it holds.
    class Watch {
    public:
        Watch(JournaledRun& run, Machine& machine, const GameState& game);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        std::unique_ptr<CheckpointFeed> feed_;
        ContinuedHost* continued_;
    };
    Watch watch(Machine& machine, const GameState& game) { return {*this, machine, game}; }

    // The journal set apart with why: let go of first, as Windows renames no
    // file that is still open.
    void setAside(RunJournal& journal, const std::string& why);

private:
    bool readJournal(RunJournal& journal);

    DemoSettings settings_;
    PlayerChoices choices_;
    std::optional<FileLines> lines_;
    std::optional<DemoReader> reader_;
    std::optional<DemoRecording> demo_;
    std::optional<ContinuedHost> continued_;
};

}  // namespace vq
