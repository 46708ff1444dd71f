#include "platform/demo/recording_host.hpp"

#include <algorithm>

namespace vq {

RecordingHost::RecordingHost(Host& inner, const DemoSettings& settings) : inner_(inner) {
    demo_.settings = settings;
}

void RecordingHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    keyboard_ = &keyboard;
    display_ = &display;
    checkpoints_ = CheckpointTaker{};
    inner_.attach(display, staging_);
}

void RecordingHost::tell(DemoEventSink* sink, bool keep) {
    sink_ = sink;
    keep_ = keep || !sink;
}

void RecordingHost::add(DemoEvent event) {
    if (ended_) return;
    event.call = calls_;
    push(std::move(event));
}

void RecordingHost::push(DemoEvent event) {
    ended_ = event.kind == DemoEvent::Kind::Stop || event.kind == DemoEvent::Kind::Exit;
    demo_.events.push_back(std::move(event));
    settle();
}

// Every event is settled but a clock line of the current call, which the next
// reading may still join. A recorder that keeps nothing keeps the last event,
// which the next line is made beside.
void RecordingHost::settle() {
    if (!sink_) return;
    std::vector<DemoEvent>& events = demo_.events;
    size_t settled = events.size();
    if (settled > told_ && !ended_ && events.back().kind == DemoEvent::Kind::Clock &&
        events.back().call == calls_)
        --settled;
    for (; told_ < settled; ++told_) sink_->settled(events[told_]);
    if (!keep_ && events.size() > 1) {
        const size_t gone = std::min(told_, events.size() - 1);
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(gone));
        told_ -= gone;
    }
}

// The journal's replay gave the game this event: it is the run's as recorded,
// and what the recorder keeps of the run (the trail of the screen's text at
// each call with keys, the game time, the next checkpoint) follows it.
void RecordingHost::replayed(const DemoEvent& event) {
    if (ended_) return;
    if (event.kind == DemoEvent::Kind::Key && event.call != replayedKeysCall_ && display_) {
        checkpoints_.keysCame(*display_);
        replayedKeysCall_ = event.call;
    }
    if (event.kind == DemoEvent::Kind::Clock || event.kind == DemoEvent::Kind::Key)
        latestSeconds_ = std::max(latestSeconds_, event.seconds);
    if (event.kind == DemoEvent::Kind::Check) {
        checkpointDue_ = false;
        nextTimedCheckpoint_ = latestSeconds_ + kCheckpointEverySeconds;
    }
    push(event);
}

DemoEvent RecordingHost::checkpointAfter(uint64_t call) const {
    DemoEvent e;
    e.kind = DemoEvent::Kind::Check;
    e.call = call;
    const RunNumbers numbers = numbers_ ? numbers_() : RunNumbers{};
    e.checkpoint = checkpoints_.take(*display_, demo_.settings, numbers);
    return e;
}

// A checkpoint stands where the game next came to the host after `call`: one is
// enough there, however many reasons there are for it.
void RecordingHost::addCheckpointAfter(uint64_t call) {
    if (ended_ || !display_) return;
    const std::vector<DemoEvent>& events = demo_.events;
    if (!events.empty() && events.back().kind == DemoEvent::Kind::Check &&
        events.back().call == call)
        return;
    push(checkpointAfter(call));
    checkpointDue_ = false;
    nextTimedCheckpoint_ = latestSeconds_ + kCheckpointEverySeconds;
}

// Called each time the game comes to the host, before what it came for.
void RecordingHost::checkpointIfDue() {
    const uint64_t lastLine = demo_.events.empty() ? 0 : demo_.events.back().call;
    if (checkpointDue_ || latestSeconds_ >= nextTimedCheckpoint_ ||
        calls_ - lastLine >= kQuietCallsACheckpoint)
        addCheckpointAfter(calls_);
}

double RecordingHost::seconds() {
    checkpointIfDue();
    const double now = inner_.seconds();
    latestSeconds_ = std::max(latestSeconds_, now);
    if (!demo_.events.empty()) {
        DemoEvent& last = demo_.events.back();
        // A loop that reads the clock again before it moved takes one line,
        // unless the line is already told.
        if (!ended_ && demo_.events.size() > told_ && last.kind == DemoEvent::Kind::Clock &&
            last.call == calls_ && last.seconds == now) {
            ++last.reads;
            return now;
        }
    }
    DemoEvent e;
    e.kind = DemoEvent::Kind::Clock;
    e.seconds = now;
    add(e);
    return now;
}

TimeOfDay RecordingHost::timeOfDay() {
    checkpointIfDue();
    DemoEvent e;
    e.kind = DemoEvent::Kind::TimeOfDay;
    e.time = inner_.timeOfDay();
    add(e);
    return e.time;
}

template <typename Call>
void RecordingHost::forward(Call call) {
    checkpointIfDue();
    ++calls_;
    settle();
    inCall_ = true;
    try {
        call();
    } catch (...) {
        // The window was closed, or the script ran out: the keys of this call
        // never reach the game, whose last screen is the one it came here with.
        inCall_ = false;
        addCheckpointAfter(calls_ - 1);
        passShotsOn();
        DemoEvent e;
        e.kind = DemoEvent::Kind::Stop;
        e.seconds = inner_.seconds();
        add(e);
        throw;
    }
    inCall_ = false;
    passShotsOn();
    passKeysOn();
}

void RecordingHost::pump() {
    forward([&] { inner_.pump(); });
}

void RecordingHost::waitUntil(double t) {
    forward([&] { inner_.waitUntil(t); });
}

void RecordingHost::idleForKey() {
    forward([&] { inner_.idleForKey(); });
}

// The game sees the keys only after the call, so within one call the order of
// keystrokes and of keys without one does not matter; a key the staging queue
// had no room for would have found none in the game's either.
void RecordingHost::passKeysOn() {
    uint64_t downs = staging_.keyDownCount() - downsPassed_;
    if (downs == 0) return;
    downsPassed_ = staging_.keyDownCount();
    if (display_) checkpoints_.keysCame(*display_);
    const double now = inner_.seconds();
    latestSeconds_ = std::max(latestSeconds_, now);
    DemoEvent e;
    e.kind = DemoEvent::Kind::Key;
    e.seconds = now;
    Keystroke stroke;
    while (staging_.take(stroke)) {
        keyboard_->keyDown(stroke);
        e.key = stroke;
        add(e);
        --downs;
    }
    for (e.key.reset(); downs > 0; --downs) {
        keyboard_->keyDown(std::nullopt);
        add(e);
    }
}

Demo RecordingHost::stoppedAt(double seconds) const {
    Demo demo = demo_;
    if (ended_) return demo;
    DemoEvent e;
    e.kind = DemoEvent::Kind::Stop;
    e.call = calls_;
    e.seconds = seconds;
    // Times never run backwards in a demo, whatever clock the caller read.
    for (auto before = demo_.events.rbegin(); before != demo_.events.rend(); ++before) {
        if (before->kind == DemoEvent::Kind::TimeOfDay || before->kind == DemoEvent::Kind::Shot ||
            before->kind == DemoEvent::Kind::Check)
            continue;
        e.seconds = std::max(e.seconds, before->seconds);
        break;
    }
    // The game is inside the current call: its screen is the one it came with.
    const uint64_t before = calls_ > 0 ? calls_ - 1 : 0;
    const std::vector<DemoEvent>& events = demo.events;
    if (display_ && (events.empty() || events.back().kind != DemoEvent::Kind::Check ||
                     events.back().call != before))
        demo.events.push_back(checkpointAfter(before));
    demo.events.insert(demo.events.end(), shotsInCall_.begin(), shotsInCall_.end());
    demo.events.push_back(e);
    return demo;
}

// A shot taken in a call goes down once the call is over, after the checkpoint
// a run stopped in that call has at its start: every line is written in the
// order of the file, so the demo can be written out as the run goes.
void RecordingHost::noteShot(const std::string& name) {
    DemoEvent e;
    e.kind = DemoEvent::Kind::Shot;
    e.name = name;
    e.call = calls_;
    if (inCall_)
        shotsInCall_.push_back(std::move(e));
    else
        add(std::move(e));
}

void RecordingHost::passShotsOn() {
    for (DemoEvent& shot : shotsInCall_) add(std::move(shot));
    shotsInCall_.clear();
}

void RecordingHost::noteExit(int status) {
    addCheckpointAfter(calls_);
    DemoEvent e;
    e.kind = DemoEvent::Kind::Exit;
    e.seconds = inner_.seconds();
    e.status = status;
    add(e);
}

}  // namespace vq
