#include "platform/demo/replay_host.hpp"

#include <cmath>
#include <cstdio>

#include "base/checked_number.hpp"
#include "base/fatal_error.hpp"
#include "platform/stop_signal.hpp"

namespace vq {

namespace {

std::string describe(const DemoEvent& e) {
    const std::string call = std::to_string(e.call);
    switch (e.kind) {
        case DemoEvent::Kind::Clock:
            return "a clock read after host call " + call;
        case DemoEvent::Kind::TimeOfDay:
            return "a time-of-day read after host call " + call;
        case DemoEvent::Kind::Key:
            return "a key in host call " + call;
        case DemoEvent::Kind::Shot:
            return "a shot in host call " + call;
        case DemoEvent::Kind::Stop:
            return "the run stopped in host call " + call;
        case DemoEvent::Kind::Exit:
            return "the game ending with status " + std::to_string(e.status) + " after host call " +
                   call;
        case DemoEvent::Kind::Check:
            return "a checkpoint after host call " + call;
    }
    return "?";
}

bool isTimed(const DemoEvent& e) {
    return e.kind != DemoEvent::Kind::TimeOfDay && e.kind != DemoEvent::Kind::Shot &&
           e.kind != DemoEvent::Kind::Check;
}

}  // namespace

ReplayHost::ReplayHost(DemoReader& demo, Host* window) : demo_(demo), window_(window) {}

void ReplayHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    display_ = &display;
    checkpoints_ = CheckpointTaker{};
    keyboard_ = &keyboard;
    if (window_) window_->attach(display, windowKeys_);
}

void ReplayHost::attachTones(const ToneQueue* tones) {
    if (window_) window_->attachTones(tones);
}

void ReplayHost::takeShots(ShotTaker taker, double everySeconds) {
    shotTaker_ = std::move(taker);
    everySeconds_ = everySeconds;
}

void ReplayHost::mismatch(const std::string& runDid) {
    const DemoEvent* e = next();
    const int line = e ? e->line : 0;
    throw DemoMismatch{"demo line " + std::to_string(line) + ": expected " +
                       (e ? describe(*e) : std::string("nothing more")) + ", but the run " +
                       runDid};
}

// Closing the window ends the run from outside, as in a game played there.
template <typename Call>
void ReplayHost::onWindow(Call call) {
    try {
        call();
    } catch (...) {
        windowClosed_ = true;
        throw;
    }
}

// In a window the replay waits for the moment the recorded run read the clock
// or got its key, so it runs at the pace it was played at.
void ReplayHost::keepPace(double seconds) {
    if (!window_) return;
    // waitUntil may return early, as HeadlessHost's does after a key, so the time is checked again
    // after each wait.
    onWindow([&] {
        while (window_->seconds() < seconds) window_->waitUntil(seconds);
    });
}

// A checkpoint stands where the game next came to the host after its call, as
// the recorder took it; the game is there when it is the next line.
void ReplayHost::matchCheckpoints() {
    for (const DemoEvent* e = next(); e && e->kind == DemoEvent::Kind::Check && e->call == calls_;
         e = next()) {
        const RunNumbers numbers = numbers_ ? numbers_() : RunNumbers{};
        const Checkpoint reached = checkpoints_.take(*display_, demo_.settings(), numbers);
        const std::string at = "demo line " + std::to_string(e->line) + ": ";
        if (reached.screen != e->checkpoint.screen)
            throw DemoMismatch{at + "the screen differs from the one recorded"};
        if (reached.state != e->checkpoint.state)
            throw DemoMismatch{at +
                               "the run's lives, level, steps, random numbers or settings differ "
                               "from those recorded"};
        ++checkpointsMatched_;
        demo_.take();
    }
}

double ReplayHost::seconds() {
    matchCheckpoints();
    const DemoEvent* e = next();
    if (!e || e->kind != DemoEvent::Kind::Clock || e->call != calls_)
        mismatch("read the clock after host call " + std::to_string(calls_));
    const double value = e->seconds;
    keepPace(value);
    now_ = value;
    if (++readsTaken_ == e->reads) {
        readsTaken_ = 0;
        demo_.take();
    }
    return value;
}

TimeOfDay ReplayHost::timeOfDay() {
    matchCheckpoints();
    const DemoEvent* e = next();
    if (!e || e->kind != DemoEvent::Kind::TimeOfDay || e->call != calls_)
        mismatch("read the time of day after host call " + std::to_string(calls_));
    const TimeOfDay time = e->time;
    demo_.take();
    return time;
}

void ReplayHost::shootEveryIfDue() {
    if (!shotTaker_ || everySeconds_ <= 0) return;
    // The interval and the demo's times are bounded, so K always fits.
    const auto counted = checkedInteger<int64_t>(std::floor(now_ / everySeconds_ + 1e-9));
    if (!counted) throw FatalError(kOverflow, "the replay's shot timer");
    const int64_t k = *counted;
    if (k <= lastEvery_) return;
    lastEvery_ = k;
    char name[32];
    std::snprintf(name, sizeof name, "every-%04lld", static_cast<long long>(k));
    shotTaker_(*display_, name);
}

void ReplayHost::call() {
    throwIfStopRequested();
    matchCheckpoints();
    ++calls_;
    const DemoEvent* e = next();
    eventful_ = e && e->call == calls_;
    // The reader keeps every line within reach, so a run that went past the
    // next one has parted from the demo: the replay never polls on for ever.
    if (!e || e->call < calls_) mismatch("went on to host call " + std::to_string(calls_));
    // The screen now is the one shown until this call's first key.
    if (e && e->call == calls_ && isTimed(*e)) now_ = e->seconds;
    shootEveryIfDue();
    bool keysCame = false;
    for (; e && e->call == calls_; e = next()) {
        switch (e->kind) {
            case DemoEvent::Kind::Key:
                if (!keysCame) checkpoints_.keysCame(*display_);
                keysCame = true;
                keepPace(e->seconds);
                now_ = e->seconds;
                keyboard_->keyDown(e->key);
                break;
            case DemoEvent::Kind::Shot:
                if (shotTaker_ && everySeconds_ <= 0) shotTaker_(*display_, e->name);
                break;
            case DemoEvent::Kind::Stop:
                keepPace(e->seconds);
                demo_.take();
                throw DemoStopped{};
            default:
                return;  // a clock read after this call, or the end
        }
        demo_.take();
    }
}

// Calls without a line of the demo took the recorded run no time (it read no
// clock in them), so the replay makes them at once; the window is pumped at
// each call with a line and now and then between, never thousands of times
// for a stretch the recorded run spent nothing on.
void ReplayHost::pumpWindow() {
    constexpr uint64_t kQuietCallsAPump = 4096;
    if (!window_) return;
    if (eventful_ || ++quietCalls_ % kQuietCallsAPump == 0) onWindow([&] { window_->pump(); });
}

void ReplayHost::pump() {
    call();
    pumpWindow();
}

void ReplayHost::waitUntil(double) {
    // The clock reads after the wait hold the replay back as the wait did.
    call();
    pumpWindow();
}

void ReplayHost::idleForKey() {
    call();
    if (!window_) return;
    // Early for the next line: the window sleeps as the recorded run did.
    const DemoEvent* e = next();
    bool early = false;
    onWindow([&] {
        early = e && isTimed(*e) && e->seconds > window_->seconds();
        if (early) window_->idleForKey();
    });
    if (!early) pumpWindow();
}

void ReplayHost::holdLastFrame() {
    if (!window_ || windowClosed_) return;
    const uint64_t downs = windowKeys_.keyDownCount();
    // As a game's key loop: a look at the events, then a sleep until the next.
    for (;;) {
        window_->pump();
        if (windowKeys_.keyDownCount() != downs) return;
        window_->idleForKey();
    }
}

int ReplayHost::finish(int gameStatus) {
    if (windowClosed_) return gameStatus;
    matchCheckpoints();
    const DemoEvent* e = next();
    const std::string ended = "ended with status " + std::to_string(gameStatus) +
                              " after host call " + std::to_string(calls_);
    if (!e || e->kind != DemoEvent::Kind::Exit || e->call != calls_ || e->status != gameStatus)
        mismatch(ended);
    keepPace(e->seconds);
    now_ = e->seconds;
    demo_.take();
    return gameStatus;
}

}  // namespace vq
