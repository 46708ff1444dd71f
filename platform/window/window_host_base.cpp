#include "platform/window/window_host_base.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "display/display_state.hpp"
#include "platform/stop_signal.hpp"
#include "platform/time_of_day.hpp"

namespace vq {

namespace {

// A polling loop gets its turn back this soon.
constexpr double kPollTurn = 0.01;
// A VGA text page blinks 16 frames on, 16 off, at 70 frames a second.
constexpr double kBlinkHalfPeriod = 16.0 / 70.0;
// Taken as the program is loaded, before main: start-up is timed from here.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

}  // namespace

WindowHostBase::WindowHostBase(const WindowOptions& options, std::unique_ptr<SpeakerDevice> speaker)
    : options_(options), audio_(std::move(speaker)) {}

void WindowHostBase::startSound() {
    audio_.open(options_.voice);
    updateMute();
}

void WindowHostBase::stopSound() {
    audio_.close();
}

void WindowHostBase::sayFrameStats() const {
    const double open =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
    if (options_.frameStats)
        std::fprintf(stderr, "vardenquest: %s\n", frameStats_.summary(open).c_str());
}

void WindowHostBase::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    display_ = &display;
    keyboard_ = &keyboard;
}

void WindowHostBase::attachTones(const ToneQueue* tones) {
    audio_.play(tones, start_);
}

double WindowHostBase::seconds() {
    keyLoop_.gameActed();
    return elapsed();
}

double WindowHostBase::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Before the run has shown anything: nothing kept is timed on the old clock
// but the look for a frame, which now comes at once.
void WindowHostBase::resumeClockAt(double seconds) {
    start_ = std::chrono::steady_clock::now() -
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                 std::chrono::duration<double>(seconds));
    lastCheck_ = -1e9;
}

TimeOfDay WindowHostBase::timeOfDay() {
    keyLoop_.gameActed();
    if (options_.fixedClock) return timeOfDayAt(*options_.fixedClock);
    return localTimeOfDay();
}

// --- Keys -----------------------------------------------------------------

void WindowHostBase::handleEvents() {
    throwIfStopRequested();
    handleWindowEvents();
    finishPendingKey();
    if (const auto repeated = repeat_.due(elapsed())) deliver(repeated);
    audio_.keepUp(elapsed());
}

bool WindowHostBase::keyGoesDown(bool windowRepeat, WindowKey key, bool alt, bool ctrl) {
    if (windowRepeat) {
        dropTyped_ = true;
        return false;
    }
    finishPendingKey();
    dropTyped_ = true;
    if (alt && key == WindowKey::Enter) {
        toggleFullscreen();
        forcePresent_ = true;
        return false;
    }
    if (ctrl && key == WindowKey::F5) {
        std::string error;
        const std::string path = saveScreenshot(*display_, shownBlinkOn_, error);
        if (path.empty())
            std::fprintf(stderr, "vardenquest: screenshot not saved: %s\n", error.c_str());
        else
            std::fprintf(stderr, "vardenquest: screenshot saved as %s\n", path.c_str());
        return false;
    }
    return true;
}

void WindowHostBase::pcKeyPressed(const PcKeyDown& down, int32_t repeatId) {
    switch (down.kind) {
        case PcKeyDown::Kind::Stroke:
            deliver(down.stroke);
            if (down.repeats)
                repeat_.start(repeatId, down.stroke, elapsed());
            else
                repeat_.stop();
            break;
        case PcKeyDown::Kind::NoStroke:
            deliver(std::nullopt);
            repeat_.stop();
            break;
        case PcKeyDown::Kind::TypedCharacter:
            pendingScanCode_ = down.stroke.scanCode;
            pendingKey_ = repeatId;
            pendingPlaceless_ = false;
            pendingRepeats_ = true;
            dropTyped_ = false;
            break;
    }
}

void WindowHostBase::placelessKeyPressed(int32_t repeatId, bool repeats) {
    pendingScanCode_ = 0;
    pendingKey_ = repeatId;
    pendingPlaceless_ = true;
    pendingRepeats_ = repeats;
    dropTyped_ = false;
}

void WindowHostBase::typed(char32_t c) {
    if (dropTyped_) return;
    const uint8_t character = cp437OfTyped(c);
    if (character == 0) return;  // nothing in the PC's character set
    const uint8_t scanCode = pendingPlaceless_ ? scanCodeTyping(c) : pendingScanCode_.value_or(0);
    const Keystroke stroke{character, scanCode};
    deliver(stroke);
    if (pendingScanCode_ && pendingRepeats_) repeat_.start(pendingKey_, stroke, elapsed());
    pendingScanCode_.reset();
    pendingPlaceless_ = false;
}

void WindowHostBase::typedWithoutKey(char32_t c) {
    const uint8_t character = cp437OfTyped(c);
    if (character != 0) deliver(Keystroke{character, scanCodeTyping(c)});
}

uint8_t WindowHostBase::scanCodeTyping(char32_t c) const {
    const auto us = c < 128 ? usKeyOf(static_cast<char>(c)) : std::nullopt;
    return us ? us->key.scanCode : uint8_t{0};
}

// A key that typed nothing (a dead key, say) still went down.
void WindowHostBase::finishPendingKey() {
    if (!pendingScanCode_) return;
    pendingScanCode_.reset();
    pendingPlaceless_ = false;
    deliver(std::nullopt);
    repeat_.stop();
}

void WindowHostBase::padKeysChanged(const GamepadKeys::Changes& changes) {
    pressPadKeys(changes, repeat_, elapsed(), [&](Keystroke stroke) { deliver(stroke); });
}

void WindowHostBase::deliver(std::optional<Keystroke> stroke) {
    keyboard_->keyDown(stroke);
    if (stroke && options_.frameStats) frameStats_.keyDown(elapsed());
}

void WindowHostBase::focusChanged(bool focused) {
    focused_ = focused;
    if (!focused) repeat_.stop();
    updateMute();
}

void WindowHostBase::updateMute() {
    audio_.setMuted(options_.muteWhenUnfocused && !focused_);
}

// --- Frames ---------------------------------------------------------------

bool WindowHostBase::presentPending() const {
    return forcePresent_ || display_->version != checkedVersion_;
}

void WindowHostBase::presentIfDue(bool gameWaits, bool gameHasRun) {
    const double now = elapsed();
    // Looked at once a refresh at most; at once when the game starts to wait or
    // waits again after a key (it may have answered it), so a key shows at once.
    const bool keyCame = keyboard_->keyDownCount() != downsAtCheck_;
    const bool atOnce = forcePresent_ || (gameWaits && (keyCame || startedWaiting_));
    if (!atOnce && now < lastCheck_ + frameInterval_) return;
    lastCheck_ = now;
    if (gameHasRun) downsAtCheck_ = keyboard_->keyDownCount();
    if (gameWaits) startedWaiting_ = false;
    const bool blinkOn = std::fmod(now, 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
    if (!forcePresent_) {
        const bool blinkFlipped = textBlinks_ && blinkOn != shownBlinkOn_;
        if (display_->version == checkedVersion_ && !blinkFlipped) {
            if (gameHasRun) frameStats_.keyChangedNothing();
            return;
        }
        checkedVersion_ = display_->version;
        if (!shown_.differsFrom(*display_, blinkOn)) {
            if (gameHasRun) frameStats_.keyChangedNothing();
            return;
        }
    }
    const double presentStart = elapsed();
    renderIndexed(*display_, image_, blinkOn);
    showFrame(image_, forcePresent_);
    shown_.remember(*display_, blinkOn);
    checkedVersion_ = display_->version;
    textBlinks_ = !display_->isGraphics() && ShownFrame::hasBlinkingCell(*display_);
    shownBlinkOn_ = blinkOn;
    forcePresent_ = false;
    const double shownAt = elapsed();
    presentCost_ = shownAt - presentStart;
    frameStats_.frameShown(
        shownAt, std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoaded).count());
}

double WindowHostBase::nextBlinkFlip(double now) const {
    return (std::floor(now / kBlinkHalfPeriod) + 1) * kBlinkHalfPeriod;
}

// --- Time -----------------------------------------------------------------

void WindowHostBase::pump() {
    handleEvents();
    presentIfDue(false, false);
}

void WindowHostBase::waitUntil(double t) {
    keyLoop_.gameActed();
    startedWaiting_ = true;  // the next wait for a key starts a wait
    const uint64_t downsBefore = keyboard_->keyDownCount();
    for (;;) {
        handleEvents();
        if (keyboard_->keyDownCount() != downsBefore) return;
        // A present that would still run at t would stretch the wait (the
        // credits' short busy pauses by a fifth): it is left to the next look.
        const bool roomToPresent = t - elapsed() > presentCost_;
        if (roomToPresent) presentIfDue(false, true);
        const double now = elapsed();
        if (now >= t) return;
        double deadline = t;
        if (roomToPresent && presentPending())
            deadline = std::min(deadline, std::max(now, lastCheck_ + frameInterval_));
        if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
        deadline = std::min(deadline, nextOwnLook(now));
        sleepUntil(std::max(deadline, now + 0.0002));
    }
}

// The host sleeps until something it must do itself (a repeat, a blink, a frame
// held back), a key, or, when the game works between its polls, the game's
// next turn.
void WindowHostBase::idleForKey() {
    presentIfDue(true, true);
    const double now = elapsed();
    double deadline = kNever;
    if (repeat_.active()) deadline = std::min(deadline, repeat_.nextTime());
    deadline = std::min(deadline, nextOwnLook(now));
    if (textBlinks_) deadline = std::min(deadline, nextBlinkFlip(now));
    if (presentPending()) deadline = std::min(deadline, std::max(now, lastCheck_ + frameInterval_));
    if (!keyLoop_.onlyPolling(*display_, *keyboard_))
        deadline = std::min(deadline, now + kPollTurn);
    sleepUntil(deadline);
}

}  // namespace vq
