#include "platform/demo/continued_host.hpp"

namespace vq {

ContinuedHost::ContinuedHost(DemoReader& journal, RecordingHost& live)
    : journal_(journal), replay_(journal), live_(live) {
    journal_.onTaken([this](const DemoEvent& e) { live_.replayed(e); });
}

void ContinuedHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    replay_.attach(display, keyboard);
    live_.attach(display, keyboard);
}

// The live host plays the tones only from its own clock, once that goes on
// from the journal's.
void ContinuedHost::attachTones(const ToneQueue* tones) {
    tones_ = tones;
    if (handedOver_ || tones == nullptr) live_.attachTones(tones);
}

bool ContinuedHost::replaying() {
    if (handedOver_) return false;
    // The journal's checkpoints that stand here come first: the last of them
    // (the one before the run's stop) may be the journal's last line.
    replay_.matchCheckpoints();
    if (journal_.next() != nullptr) return true;
    handedOver_ = true;
    live_.goOnAfter(replay_.hostCalls());
    live_.resumeClockAt(replay_.lastSeconds());
    if (tones_) live_.attachTones(tones_);
    if (handOver_) handOver_();
    return false;
}

double ContinuedHost::seconds() {
    return replaying() ? replay_.seconds() : live_.seconds();
}

TimeOfDay ContinuedHost::timeOfDay() {
    return replaying() ? replay_.timeOfDay() : live_.timeOfDay();
}

void ContinuedHost::pump() {
    if (replaying())
        replay_.pump();
    else
        live_.pump();
}

void ContinuedHost::waitUntil(double t) {
    if (replaying())
        replay_.waitUntil(t);
    else
        live_.waitUntil(t);
}

void ContinuedHost::idleForKey() {
    if (replaying())
        replay_.idleForKey();
    else
        live_.idleForKey();
}

}  // namespace vq
