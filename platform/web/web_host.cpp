#include "platform/web/web_host.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/display_state.hpp"
#include "display/screen_text.hpp"
#include "input/keyboard.hpp"
#include "platform/shown_frame.hpp"
#include "platform/time_of_day.hpp"
#include "platform/web/page_keys.hpp"
#include "sound/speaker_filter.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

namespace {

// While the game polls and something still moves, look at the page this often.
constexpr double kIdleSeconds = 0.01;
// The shortest turn the browser is given while the game waits.
constexpr double kShortestSleep = 0.0002;
// A VGA text page blinks 16 frames on, 16 off, at 70 frames a second.
constexpr double kBlinkHalfPeriod = 16.0 / 70.0;
// Infinity loses to any real deadline in std::min; if it survives, sleepUntil turns it into the
// negative time that means no limit.
constexpr double kForever = std::numeric_limits<double>::infinity();

// The place sits above the scan code's eight bits, so keys that share a code stay apart in
// repeat_: code 0x1C is 0x01C in the main block and 0x21C on the number pad.
int32_t keyIdOf(const page::Event& e) {
    return e.place << 8 | e.scanCode;
}

}  // namespace

WebHost::WebHost(WebOptions options) : options_(options), start_(page::nowMilliseconds()) {}

void WebHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    display_ = &display;
    keyboard_ = &keyboard;
}

// The tones queued before are the page's already; those of a continued run
// are played on from the tick its clock went on from.
void WebHost::attachTones(const ToneQueue* tones) {
    tones_ = tones;
    scheduledToTick_ = !tones ? 0
                       : resumedAt_ < 0
                           ? tones->endTick()
                           : static_cast<int64_t>(std::ceil(resumedAt_ * kToneTicksPerSecond));
}

void WebHost::resumeClockAt(double seconds) {
    start_ = page::nowMilliseconds() - seconds * 1000.0;
    resumedAt_ = seconds;
}

double WebHost::now() const {
    return (page::nowMilliseconds() - start_) / 1000.0;
}

double WebHost::seconds() {
    keyLoop_.gameActed();  // a loop that reads the clock may end without a key
    return now();
}

TimeOfDay WebHost::timeOfDay() {
    keyLoop_.gameActed();
    if (options_.fixedClock) return timeOfDayAt(*options_.fixedClock);
    return timeOfDayAt(page::localMillisecondsSinceMidnight() / 1000.0);
}

// --- Events ---------------------------------------------------------------

void WebHost::handleEvents() {
    page::Event e;
    while (page::takeEvent(e)) {
        switch (e.kind) {
            case page::Event::KeyDown:
                keyDown(e);
                break;
            case page::Event::KeyUp:
                repeat_.released(keyIdOf(e));
                break;
            case page::Event::Blur:
                repeat_.stop();
                break;
            case page::Event::AudioReady:
                page::setSpeaker(softSpeakerFilter(e.value), squareAmplitude(options_.volume));
                break;
            case page::Event::Repaint:
                forcePresent_ = true;
                break;
            case page::Event::Typed:
                deliver(pageTypedKey(e).stroke);
                repeat_.stop();
                break;
            case page::Event::Gamepad:
                gamepadChanged(e);
                break;
            case page::Event::SaveDemo:
                if (requests_) requests_->demoAsked(now());
                break;
            case page::Event::DemoGiven:
                // A demo given before the game asked is replayed from the start already.
                if (requests_ && page::demoIsGiven()) requests_->demoGiven();
                break;
            case page::Event::NewRun:
                if (requests_) requests_->newRunAsked((e.value & page::kSkipCredits) != 0);
                break;
            case page::Event::Volume:
                options_.volume = std::clamp(e.value, 0, 100);
                page::setVolume(squareAmplitude(options_.volume));
                break;
            default:
                break;
        }
    }
    if (const auto stroke = repeat_.due(now())) deliver(stroke);
    scheduleNewTones();
}

void WebHost::keyDown(const page::Event& e) {
    const PageKeyDown down = pageKeyDown(e);
    // An empty stroke is passed on too, so the keyboard still hears of a modifier or a dead key.
    deliver(down.stroke);
    // One key repeats at a time: a new press takes over, and one without a repeating stroke ends
    // the old repeat.
    if (down.repeats && down.stroke)
        repeat_.start(keyIdOf(e), *down.stroke, now());
    else
        repeat_.stop();
}

void WebHost::gamepadChanged(const page::Event& e) {
    const auto axis = [](int32_t units) {
        return static_cast<float>(units) / static_cast<float>(page::kStickUnits);
    };
    const GamepadState state{static_cast<uint32_t>(e.value), axis(e.scanCode), axis(e.place)};
    pressPadKeys(gamepad_.update(state), repeat_, now(),
                 [&](Keystroke stroke) { deliver(stroke); });
}

void WebHost::deliver(std::optional<Keystroke> stroke) {
    keyboard_->keyDown(stroke);
}

// --- Sound ----------------------------------------------------------------

void WebHost::scheduleNewTones() {
    if (!tones_) return;
    const int64_t end = tones_->endTick();
    if (end <= scheduledToTick_) return;
    tones_->copyWindow(static_cast<double>(scheduledToTick_), static_cast<double>(end),
                       toneWindow_);
    const double clock = now();
    // Follows the end of the last entry, silent ones included, so only a gap counts as a restart.
    // With handover at tick 100, a tone from 100 to 110 gives false and a next one at 115 gives
    // true.
    int64_t previousEnd = scheduledToTick_;
    for (const TimedTone& t : toneWindow_) {
        if (t.startTick < scheduledToTick_) continue;  // handed over already
        const bool restarted = t.startTick != previousEnd;
        previousEnd = t.endTick();
        if (t.entry.kind != ToneKind::Tone || t.entry.hz <= 0) continue;
        page::scheduleTone(static_cast<double>(t.startTick) * kToneTickSeconds,
                           t.entry.ticks * kToneTickSeconds, t.entry.hz, t.startTick, t.entry.ticks,
                           clock, restarted);
    }
    scheduledToTick_ = end;
}

// --- Frames ---------------------------------------------------------------

void WebHost::presentIfChanged() {
    const bool blinkOn = std::fmod(now(), 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
    if (!forcePresent_) {
        const bool blinkFlipped = textBlinks_ && blinkOn != shownBlinkOn_;
        if (display_->version == checkedVersion_ && !blinkFlipped) return;
    }
    // Only what changed since the last frame is drawn again and handed over.
    const auto& changed = frame_.update(*display_, blinkOn, forcePresent_);
    checkedVersion_ = display_->version;
    textBlinks_ = !display_->isGraphics() && ShownFrame::hasBlinkingCell(*display_);
    shownBlinkOn_ = blinkOn;
    forcePresent_ = false;
    if (changed.empty()) return;
    page::present(frame_.rgba(), frame_.width(), frame_.height(), &changed.front().x,
                  static_cast<int>(changed.size()));

    // The rows as text, for the page's screen reader region.
    screenText(*display_, text_);
    if (text_ != shownText_) {
        shownText_.swap(text_);
        page::showText(shownText_);
    }
}

// --- Time -----------------------------------------------------------------

void WebHost::sleepUntil(double deadline, double now) {
    page::wait(deadline == kForever ? -1.0 : (deadline - now) * 1000.0);
}

void WebHost::pump() {
    handleEvents();
}

void WebHost::waitUntil(double t) {
    keyLoop_.gameActed();
    const uint64_t downsBefore = keyboard_->keyDownCount();
    for (;;) {
        handleEvents();
        if (keyboard_->keyDownCount() != downsBefore) return;
        presentIfChanged();
        // Only once the time has come: a wait that ended a little early would
        // have the game read the clock and wait again, a demo line each time,
        // hundreds in each of the credits' busy pauses.
        const double clock = now();
        if (clock >= t) return;
        double deadline = t;
        if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
        sleepUntil(std::max(deadline, clock + kShortestSleep), clock);
    }
}

void WebHost::idleForKey() {
    handleEvents();
    // With a key ready the game gets its turn at once, before any drawing or sleep.
    if (!keyboard_->empty()) return;
    presentIfChanged();
    const bool settled = keyLoop_.onlyPolling(*display_, *keyboard_);
    page::waitingForKey(settled);
    const double clock = now();
    // A settled loop may sleep without limit; any other gets its turn back after 10 ms. A held key
    // or blinking text can shorten both.
    double deadline = settled ? kForever : clock + kIdleSeconds;
    if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
    // Wakes at the next blink boundary: at 0.5 s the quotient is 2.19, so the deadline is three
    // half periods, about 0.686 s.
    if (textBlinks_)
        deadline =
            std::min(deadline, (std::floor(clock / kBlinkHalfPeriod) + 1) * kBlinkHalfPeriod);
    // Sleeps once and returns; the flip or repeat it woke for is handled when the game polls
    // again.
    sleepUntil(deadline, clock);
}

}  // namespace vq
