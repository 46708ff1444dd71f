#include "platform/demo/recording_host.hpp"

#include <algorithm>

namespace vq {

RecordingHost::RecordingHost(Host& inner, const DemoSettings& settings) : inner_(inner) {
    demo_.settings = settings;
}

void RecordingHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    keyboard_ = &keyboard;
    inner_.attach(display, staging_);
}

void RecordingHost::add(DemoEvent event) {
    if (ended_) return;
    event.call = calls_;
    ended_ = event.kind == DemoEvent::Kind::Stop || event.kind == DemoEvent::Kind::Exit;
    demo_.events.push_back(std::move(event));
}

double RecordingHost::seconds() {
    const double now = inner_.seconds();
    if (!demo_.events.empty()) {
        DemoEvent& last = demo_.events.back();
        // A loop that reads the clock again before it moved takes one line.
        if (!ended_ && last.kind == DemoEvent::Kind::Clock && last.call == calls_ &&
            last.seconds == now) {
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
    DemoEvent e;
    e.kind = DemoEvent::Kind::TimeOfDay;
    e.time = inner_.timeOfDay();
    add(e);
    return e.time;
}

template <typename Call>
void RecordingHost::forward(Call call) {
    ++calls_;
    try {
        call();
    } catch (...) {
        // The window was closed, or the script ran out: the keys of this call
        // never reach the game.
        DemoEvent e;
        e.kind = DemoEvent::Kind::Stop;
        e.seconds = inner_.seconds();
        add(e);
        throw;
    }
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
    const double now = inner_.seconds();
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
        if (before->kind == DemoEvent::Kind::TimeOfDay || before->kind == DemoEvent::Kind::Shot)
            continue;
        e.seconds = std::max(e.seconds, before->seconds);
        break;
    }
    demo.events.push_back(e);
    return demo;
}

void RecordingHost::noteShot(const std::string& name) {
    DemoEvent e;
    e.kind = DemoEvent::Kind::Shot;
    e.name = name;
    add(e);
}

void RecordingHost::noteExit(int status) {
    DemoEvent e;
    e.kind = DemoEvent::Kind::Exit;
    e.seconds = inner_.seconds();
    e.status = status;
    add(e);
}

}  // namespace vq
