// Any bytes given as a demo are replayed on the headless replay host through
// the whole game: the replay ends (with its status, or with "demo line N: ...")
// never more than a gap of host calls past the last line it took, however the
// lines were edited, and nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/demo/demo_replay.hpp"
#include "game/machine.hpp"
#include "platform/demo/demo_reader.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/text_lines.hpp"

namespace {

// Fewer calls from a line to the next than a real demo may hold, so that each
// input replays in a moment.
constexpr uint64_t kCallGap = 4096;

// Watches the game's host calls on their way to the replay, and stops the
// fuzzer at one more than the gap allows: a replay that would poll on for ever.
class BudgetedHost : public vq::Host {
public:
    BudgetedHost(vq::ReplayHost& replay, const vq::DemoReader& demo)
        : replay_(replay), demo_(demo) {}
    void attach(const vq::DisplayState& display, vq::KeyboardQueue& keyboard) override {
        replay_.attach(display, keyboard);
    }
    double seconds() override { return replay_.seconds(); }
    vq::TimeOfDay timeOfDay() override { return replay_.timeOfDay(); }
    void pump() override {
        spend();
        replay_.pump();
    }
    void waitUntil(double t) override {
        spend();
        replay_.waitUntil(t);
    }
    void idleForKey() override {
        spend();
        replay_.idleForKey();
    }

private:
    void spend() {
        if (replay_.hostCalls() > demo_.takenCall() + kCallGap) __builtin_trap();
    }
    vq::ReplayHost& replay_;
    const vq::DemoReader& demo_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vq::TextLines lines(text, vq::kDemoMaxLineBytes);
    vq::DemoReader reader(lines, kCallGap);
    try {
        reader.readSettings();
    } catch (const vq::DemoError& bad) {
        if (bad.message.rfind("demo line ", 0) != 0) __builtin_trap();
        return 0;
    }
    vq::ReplayHost replay(reader);
    BudgetedHost host(replay, reader);
    vq::Machine machine(host);
    const vq::ReplayEnd end = vq::replayGame(machine, replay, reader.settings());
    if (end.parted && end.parted->rfind("demo line ", 0) != 0) __builtin_trap();
    return 0;
}
