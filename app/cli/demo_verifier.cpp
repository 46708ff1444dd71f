#include "app/cli/demo_verifier.hpp"

#include <memory>
#include <optional>

#include "app/demo/demo_replay.hpp"
#include "base/printable_text.hpp"
#include "formats/input_lines.hpp"
#include "game/machine.hpp"
#include "platform/demo/replay_host.hpp"

namespace vq {

namespace {

// Between the game and the replay: passes every call on and tells the watcher
// when a call brought a key.
class KeyArrivals : public Host {
public:
    KeyArrivals(Host& inner, SummaryWatcher& watcher) : inner_(inner), watcher_(watcher) {}

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override {
        keyboard_ = &keyboard;
        inner_.attach(display, keyboard);
    }
    void attachTones(const ToneQueue* tones) override { inner_.attachTones(tones); }
    double seconds() override { return inner_.seconds(); }
    TimeOfDay timeOfDay() override { return inner_.timeOfDay(); }
    void pump() override {
        watch([&] { inner_.pump(); });
    }
    void waitUntil(double t) override {
        watch([&] { inner_.waitUntil(t); });
    }
    void idleForKey() override {
        watch([&] { inner_.idleForKey(); });
    }

private:
    template <typename Call>
    void watch(Call call) {
        call();
        if (keyboard_->keyDownCount() != downs_) {
            downs_ = keyboard_->keyDownCount();
            watcher_.keyArrived();
        }
    }

    Host& inner_;
    SummaryWatcher& watcher_;
    KeyboardQueue* keyboard_ = nullptr;
    uint64_t downs_ = 0;
};

}  // namespace

RunSummary verifyDemo(const std::string& path) {
    RunSummary summary;
    summary.file = path;
    std::string error;
    // Read as the replay goes, a line at a time: memory is bounded however long the file.
    FileLines lines(path, kDemoMaxLineBytes);
    if (!lines.open(error)) {
        summary.error = printableText(error);
        return summary;
    }
    DemoReader demo(lines);
    try {
        demo.readSettings();
    } catch (const DemoError& bad) {
        summary.error = bad.message;
        return summary;
    }
    summary.version = demo.version();
    summary.settings = demo.settings();

    ReplayHost replay(demo);
    SummaryWatcher watcher([&] { return replay.lastSeconds(); });
    KeyArrivals host(replay, watcher);
    // On the heap, not the stack: a verifier thread short of memory then gets a
    // bad_alloc it can hand the file back for, where a stack that cannot grow
    // to hold the whole machine (a third of a megabyte) would end the program.
    const auto machine = std::make_unique<Machine>(host);
    machine->watcher = &watcher;
    const ReplayEnd end = replayGame(*machine, replay, summary.settings);
    if (end.parted) {
        summary.error = *end.parted;
        return summary;
    }
    if (!end.played) {
        summary.error = "the replay was stopped before the demo's end";
        return summary;
    }
    watcher.runEnded(end.stopped, end.status, summary);
    summary.finalScreen = screenDigest(machine->display);
    summary.checkpoints = replay.checkpointsMatched();
    return summary;
}

}  // namespace vq
