#pragma once

#include <cstdint>
#include <string>

#include "base/host.hpp"
#include "input/keyboard.hpp"
#include "platform/demo/demo_file.hpp"

namespace vq {

// Runs the game on another host and writes down everything the game learns
// from it: each clock and time-of-day reading, and each key as it reaches the
// keyboard, with the call it came in. Keys pass through a queue of its own on
// their way, so any host can be recorded as it is.
class RecordingHost : public Host {
public:
    RecordingHost(Host& inner, const DemoSettings& settings);

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    void attachTones(const ToneQueue* tones) override { inner_.attachTones(tones); }
    double seconds() override;
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;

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

    Host& inner_;
    KeyboardQueue staging_;
    KeyboardQueue* keyboard_ = nullptr;
    uint64_t downsPassed_ = 0;
    uint64_t calls_ = 0;
    bool ended_ = false;
    Demo demo_;
};

}  // namespace vq
