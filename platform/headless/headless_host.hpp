#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/host.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/shot_files.hpp"
#include "platform/key_loop_watch.hpp"
#include "platform/shown_frame.hpp"

namespace vq {

// The run stops short: the script ended (status 0) or went wrong (status 2,
// with "script line N: ..." as the message).
struct HeadlessStop {
    int status = 0;
    std::string message;
};

// A host with a virtual clock that moves only while the game waits, driven by a
// script of keys, waits and checks. Throws HeadlessStop from its calls.
class HeadlessHost : public Host {
public:
    // With outputs, the shots are held there for the run's end (see ShotWriter).
    HeadlessHost(Script script, std::string outputFolder, std::string scriptFolder = ".",
                 RunOutputs* outputs = nullptr);

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    double seconds() override {
        keyLoop_.gameActed();
        return now_;
    }
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;
    // The script starts where the journal stopped; its clock line gives the
    // time of day from there.
    void resumeClockAt(double seconds) override {
        now_ = seconds;
        clockOrigin_ = seconds;
    }

    // Told the name of every shot the script takes, as it takes it.
    void setShotListener(std::function<void(const std::string&)> listener) {
        shotListener_ = std::move(listener);
    }

    // The game ended with this status: the run's status, or a HeadlessStop when
    // script lines are left or a shot was not written.
    int finish(int gameStatus);

    // Waits for the shots still being written: the message of a failed one that
    // no HeadlessStop has told yet, or "" (for a run stopped from outside).
    std::string shotFailureUntold();

    // How often the game has been found waiting for a key, its screen settled (for tests).
    uint64_t keyWaits() const { return keyWaits_; }

private:
    void runScript(bool gameWantsKey);
    void execute(const ScriptCommand& command);
    [[noreturn]] void fail(const ScriptCommand& command, const std::string& why);
    void stopIfShotFailed();
    void waitForShots();
    void checkBudget(double next);
    double nextEventTime(double limit) const;
    bool settledForIdle();
    bool idleThroughWait(bool onlyPolling) const;
    void sendKey(const ScriptCommand& command, const KeyPress& key);

    Script script_;
    std::string outputFolder_;
    std::string scriptFolder_;
    std::function<void(const std::string&)> shotListener_;
    ShotWriter shots_;
    bool shotFailureTold_ = false;
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;

    double now_ = 0;
    double clockOrigin_ = 0;  // now_ when the script started
    size_t next_ = 0;         // index of the current command
    bool started_ = false;    // the current wait, idle or end has begun
    double startedAt_ = 0;
    uint64_t keysSent_ = 0;
    uint64_t keyWaits_ = 0;

    // An idle ends at a poll that finds the screen as the poll before it left it.
    ShownFrame idleFrame_;
    size_t idleFrameCommand_ = ~size_t{0};  // the idle command idleFrame_ was taken in
    int unsettledPasses_ = 0;
    uint64_t idleVersion_ = 0;     // the display's version at the last pass of that idle
    bool idleFrameTaken_ = false;  // idleFrame_ holds the screen of that pass

    // A wait the game spends in a loop that only polls is skipped to its end.
    KeyLoopWatch keyLoop_;

    size_t typed_ = 0;  // characters of the current type command sent so far
    double typeDueAt_ = 0;
    int droppedKeyLine_ = 0;  // the script line last told of a key lost to a full queue
};

}  // namespace vq
