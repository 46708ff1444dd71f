#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/host.hpp"
#include "input/keyboard.hpp"
#include "platform/demo/checkpoint_digest.hpp"
#include "platform/demo/demo_file.hpp"

namespace vq {

// How often the recorder takes a checkpoint beyond those asked for: after this
// much game time, and after this many host calls without a line (a long wait
// for a key), so that no stretch of a demo goes unchecked or unpaid for.
inline constexpr double kCheckpointEverySeconds = 10.0;
inline constexpr uint64_t kQuietCallsACheckpoint = 1024;

// Told each event of a recorded run once it can no longer change (a clock line
// takes further readings only within its host call), in order, the end last.
class DemoEventSink {
public:
    virtual ~DemoEventSink() = default;
    virtual void settled(const DemoEvent& event) = 0;
};

// Runs the game on another host and writes down everything the game learns
// from it: each clock and time-of-day reading, and each key as it reaches the
// keyboard, with the call it came in. Keys pass through a queue of its own on
// their way, so any host can be recorded as it is. Now and then, and at its
// end, it writes a checkpoint: a digest of the screen and of the run's numbers,
// which a replay must reach as they were.
class RecordingHost : public Host {
public:
    RecordingHost(Host& inner, const DemoSettings& settings);

    // Each event also goes to the sink as it settles; with `keep` false the
    // recorder keeps none it has told (but the last), for a run whose demo
    // goes only there.
    void tell(DemoEventSink* sink, bool keep);
    const DemoSettings& settings() const { return demo_.settings; }

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    void attachTones(const ToneQueue* tones) override { inner_.attachTones(tones); }
    double seconds() override;
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;
    void resumeClockAt(double seconds) override { inner_.resumeClockAt(seconds); }

    // A run continued from its journal: each event the journal's replay gave
    // the game is recorded as it was, and the live host takes over after
    // `calls` host calls, so the run stays one demo.
    void replayed(const DemoEvent& event);
    void goOnAfter(uint64_t calls) { calls_ = calls; }

    // Where the checkpoints read the run's numbers from, while the run lasts
    // (an empty function once it is over).
    void watchRun(RunNumbersSource numbers) { numbers_ = std::move(numbers); }
    // A checkpoint when the game next comes to the host (a level starts or ends).
    void checkpointSoon() { checkpointDue_ = true; }

    // A headless script took a shot during the current call.
    void noteShot(const std::string& name);
    // The game ended by itself (ignored after the run was stopped from outside).
    void noteExit(int status);

    // The demo so far; it ends with a stop or exit line once the run is over.
    const Demo& demo() const { return demo_; }
    // The demo so far as if the run were stopped from outside at `seconds` (in
    // the current call, before its keys), while it goes on; once the run is
    // over, the whole demo.
    Demo stoppedAt(double seconds) const;

private:
    template <typename Call>
    void forward(Call call);
    void passKeysOn();
    void add(DemoEvent event);
    void push(DemoEvent event);
    void settle();
    void checkpointIfDue();
    // A checkpoint of the run as the game left it after host call `call`.
    DemoEvent checkpointAfter(uint64_t call) const;
    void addCheckpointAfter(uint64_t call);
    void passShotsOn();

    Host& inner_;
    KeyboardQueue staging_;
    KeyboardQueue* keyboard_ = nullptr;
    const DisplayState* display_ = nullptr;
    RunNumbersSource numbers_;
    mutable CheckpointTaker checkpoints_;
    bool checkpointDue_ = true;  // the run's start is checked too
    double latestSeconds_ = 0;   // the latest time the game learned
    double nextTimedCheckpoint_ = kCheckpointEverySeconds;
    uint64_t downsPassed_ = 0;
    uint64_t calls_ = 0;
    bool inCall_ = false;
    std::vector<DemoEvent> shotsInCall_;
    bool ended_ = false;
    Demo demo_;
    DemoEventSink* sink_ = nullptr;
    bool keep_ = true;
    size_t told_ = 0;                           // events of demo_ the sink has had
    uint64_t replayedKeysCall_ = ~uint64_t{0};  // the last call a replayed key came in
};

}  // namespace vq
