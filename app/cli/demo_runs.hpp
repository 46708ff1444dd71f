#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/cli/run_files.hpp"
#include "app/cli/sound_options.hpp"
#include "app/demo/demo_replay.hpp"
#include "app/demo/run_checkpoints.hpp"
#include "app/player_choices.hpp"
#include "base/host.hpp"
#include "formats/run_outputs.hpp"
#include "platform/demo/recording_host.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// Records a run when given a file, or a journal to tell its events to: the
// game runs on host() (the recorder, or the host itself when not recording),
// and write() leaves the demo in the file, or with outputs holds it there for
// the run's end.
class DemoRecording {
public:
    // always: a recorder even without a file or a journal, for a run that goes
    // on from its journal through one.
    DemoRecording(Host& host, std::string path, const DemoSettings& settings,
                  RunOutputs* outputs = nullptr, DemoEventSink* journal = nullptr,
                  bool always = false);
    DemoRecording(Host& host, std::string path, double paceMicroseconds,
                  const PlayerChoices& choices, RunOutputs* outputs = nullptr);

    Host& host() { return recorder_ ? static_cast<Host&>(*recorder_) : host_; }
    bool recording() const { return recorder_.has_value(); }
    // The demo's checkpoints read this run while the feed lives (none when not
    // recording); the machine and the game state must outlive it.
    std::unique_ptr<CheckpointFeed> checkpointFeed(Machine& machine, const GameState& game);
    // The recorder, when there is one.
    RecordingHost* recorder() { return recorder_ ? &*recorder_ : nullptr; }
    void noteShot(const std::string& name);
    void gameEnded(int status);
    // Writes the demo whole or not at all; false, with a line on stderr, when it
    // cannot. Does nothing when not recording.
    bool write();
    // Writes the demo so far as if the run were stopped from outside at seconds,
    // while the run goes on (the session is ending, and the run with it).
    bool writeStopped(double seconds);

private:
    bool writeDemo(const Demo& demo);

    Host& host_;
    std::string path_;
    RunOutputs* outputs_;
    std::optional<RecordingHost> recorder_;
};

// What a replay is asked for on the command line.
struct ReplayRequest {
    std::string demoPath;
    bool headless = false;
    std::string outputFolder = ".";
    double shotEverySeconds = 0;  // 0: the demo's own shot lines
    SoundOptions sound;
    WindowOptions window;
    bool exitAtEnd = false;  // --replay-exit: the window closes when the demo ends
    RunFiles files;          // what the run reads and writes, which no shot may land on
};

// Plays a demo back; returns the recorded run's status, or 2 with "demo line N: ..."
// on stderr when the demo is malformed or does not fit the run.
int runReplay(const ReplayRequest& request);

}  // namespace vq
