#pragma once

#include "base/host.hpp"

namespace vq {

// A host with nothing but a virtual clock: waits pass at once, no key ever comes.
// Enough for running music strings offline.
class VirtualClockHost : public Host {
public:
    void attach(const DisplayState&, KeyboardQueue&) override {}
    double seconds() override { return now_; }
    TimeOfDay timeOfDay() override { return {}; }
    void pump() override {}
    void waitUntil(double t) override {
        if (t > now_) now_ = t;
    }
    void idleForKey() override { now_ += 0.01; }

    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace vq
