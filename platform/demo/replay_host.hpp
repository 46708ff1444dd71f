#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/host.hpp"
#include "input/keyboard.hpp"
#include "platform/demo/checkpoint_digest.hpp"
#include "platform/demo/demo_reader.hpp"

namespace vq {

// The run asked the demo for something it does not have, or reached a line
// that does not fit: "demo line N: ...".
using DemoMismatch = DemoError;
// The recorded run was stopped from outside here (its window closed, its script
// ran out); the replay ends with it.
struct DemoStopped {};

// Plays a demo back: every clock and time-of-day reading the game makes gets
// the recorded value, and every key arrives in the call it arrived in, so the
// run is the recorded one. Without a window the replay runs as fast as it can;
// with one it keeps the recorded pace, shows the run there and takes none of
// the window's keys (closing it still ends the run). The demo is read as the
// run goes, from a reader whose settings were read.
// The shortest interval of shots a replay takes: with the demo's bounded
// times, the count of intervals stays far inside 64 bits.
inline constexpr double kLeastShotInterval = 0.001;

class ReplayHost : public Host {
public:
    explicit ReplayHost(DemoReader& demo, Host* window = nullptr);

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    void attachTones(const ToneQueue* tones) override;
    double seconds() override;
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;

    // Called with the display and a name for each shot line of the demo, and,
    // given an interval (at least kLeastShotInterval), at the first call at or
    // after each multiple of it (named every-K for K intervals).
    using ShotTaker = std::function<void(const DisplayState&, const std::string& name)>;
    void takeShots(ShotTaker taker, double everySeconds = 0);

    // Where the checkpoints read the run's numbers from, while the run lasts.
    void watchRun(RunNumbersSource numbers) { numbers_ = std::move(numbers); }
    // The game has come to the host: the checkpoints that stand here must match.
    void matchCheckpoints();
    // The demo's checkpoints the run has reached as they were recorded.
    uint64_t checkpointsMatched() const { return checkpointsMatched_; }

    // The game ended with this status: the demo must end there too. Returns it.
    int finish(int gameStatus);
    // In the window, once the demo is over: its last frame stays until a key or
    // the window's close (ended with ProgramExit), the window asleep meanwhile.
    void holdLastFrame();
    // The time the recorded run had reached.
    double lastSeconds() const { return now_; }
    // The game's calls of pump, waitUntil and idleForKey so far.
    uint64_t hostCalls() const { return calls_; }

private:
    void call();
    const DemoEvent* next() { return demo_.next(); }
    [[noreturn]] void mismatch(const std::string& runDid);
    void keepPace(double seconds);
    void shootEveryIfDue();
    void pumpWindow();
    template <typename Call>
    void onWindow(Call call);

    DemoReader& demo_;
    uint64_t readsTaken_ = 0;  // of the current clock line
    uint64_t calls_ = 0;
    double now_ = 0;
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;

    Host* window_;
    KeyboardQueue windowKeys_;  // the player's keys in the window go nowhere
    bool windowClosed_ = false;
    bool eventful_ = false;  // the current call has a line of the demo
    uint64_t quietCalls_ = 0;

    RunNumbersSource numbers_;
    CheckpointTaker checkpoints_;
    uint64_t checkpointsMatched_ = 0;

    ShotTaker shotTaker_;
    double everySeconds_ = 0;
    int64_t lastEvery_ = -1;
};

}  // namespace vq
