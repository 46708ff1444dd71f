/*
 * Gives the game a clock that moves only when the game waits, and a player that makes up a key
 * when the game idles for one and none is queued. idleForKey asks decide for a key, moves the
 * clock to its time and hands it to the keyboard queue. The run ends by exception out of these
 * calls: RunOver when the keys are spent, Hang when the game stops asking for them. attach must
 * come before the first key, since the screen and keyboard are reached through its pointers.
 */
#include "soak/soak_host.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/headless/key_names.hpp"
#include "support/field_walker.hpp"

namespace vq::soak {

namespace {

// Longer than any stretch the game runs on its own (the credits take 16 s, a
// pause at most an hour of ticks is never asked for), shorter than a stuck run.
constexpr double kLongestVirtualStretch = 4 * 3600.0;
// Host calls with no key wait between them: a loop that neither waits nor ends.
constexpr uint64_t kMostCallsWithoutKeyWait = 20'000'000;

// The lookup is dereferenced unchecked, so the name must be one that keyPressNamed knows.
std::optional<Keystroke> named(std::string_view name) {
    return keyPressNamed(name)->stroke;
}

// Every key the game reads, by the names of the headless scripts.
const std::vector<std::optional<Keystroke>>& otherKeys() {
    // The order matters: queueRandomKey picks by index, so adding or moving a name changes what an
    // old seed plays.
    static const std::vector<std::optional<Keystroke>> keys = [] {
        std::vector<std::optional<Keystroke>> k;
        for (const char* name :
             {"Space",     "Backspace",  "Tab",      "Home",   "End",    "PgUp",   "PgDn",
              "Ins",       "Del",        "F1",       "F2",     "F5",     "F10",    "F12",
              "Shift",     "Ctrl",       "Alt",      "Ctrl+A", "Ctrl+R", "Ctrl+Z", "Alt+X",
              "Ctrl+Left", "Ctrl+Right", "Ctrl+End", "a",      "q",      "z",      "\"",
              ",",         "-",          ".",        "#"})
            k.push_back(named(name));
        return k;
    }();
    return keys;
}

}  // namespace

SoakHost::SoakHost(const RunPlan& plan, std::mt19937_64& random, double (*memory)())
    : plan_(plan), random_(random), memory_(memory) {}

void SoakHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    display_ = &display;
    keyboard_ = &keyboard;
}

TimeOfDay SoakHost::timeOfDay() {
    // Wraps at midnight, then splits whole hundredths: 3661.25 s is 366125 hundredths, which gives
    // 1:01:01 and 25.
    const double total = std::fmod(plan_.startClock + now_, 86400.0);
    const auto hundredths = static_cast<int64_t>(std::floor(total * 100.0));
    return {static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
            static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

// The two limits catch different loops: pump never moves the clock, so only the call count can
// stop a game that just pumps, while long waits run into the time limit.
void SoakHost::noteProgress() {
    if (++callsSinceKeyWait_ > kMostCallsWithoutKeyWait)
        throw Hang("the game made " + std::to_string(kMostCallsWithoutKeyWait) +
                   " host calls without waiting for a key");
    if (now_ - lastKeyWaitAt_ > kLongestVirtualStretch)
        throw Hang("the game ran four virtual hours without waiting for a key");
}

void SoakHost::deliverDue() {
    while (!pending_.empty() && pending_.front().at <= now_) {
        // Tested before sending, so with a plan of 200 keys the game gets all 200 and can act on
        // the last; the run ends when key 201 falls due.
        if (keysSent_ == plan_.keys) throw RunOver{};
        keyboard_->keyDown(pending_.front().stroke);
        pending_.pop_front();
        ++keysSent_;
    }
}

void SoakHost::pump() {
    noteProgress();
    deliverDue();
}

void SoakHost::waitUntil(double t) {
    noteProgress();
    if (!pending_.empty() && pending_.front().at <= t) {
        if (pending_.front().at > now_) now_ = pending_.front().at;
        deliverDue();
        return;
    }
    // A time already past leaves the clock alone, so it never runs backwards.
    if (t > now_) now_ = t;
}

void SoakHost::idleForKey() {
    // Waiting for a key is the sign of life, so both hang limits start afresh here.
    callsSinceKeyWait_ = 0;
    lastKeyWaitAt_ = now_;
    // Zero keys sent also passes, so even a short run has one sample.
    if (keysSent_ % 256 == 0) peakLive_ = std::max(peakLive_, memory_());
    // decide queues exactly one key, which makes front() valid below.
    if (pending_.empty()) decide();
    if (pending_.front().at > now_) now_ = pending_.front().at;
    deliverDue();
}

void SoakHost::decide() {
    // Mostly keys in quick succession, sometimes a pause of up to five seconds.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // One key in ten takes a second draw for its pause, the others come after 20 ms; changing the
    // number of draws changes the rest of a seeded run.
    const double at = now_ + (chance(random_) < 0.1 ? 5.0 * chance(random_) : 0.02);
    if (plan_.player == Player::FieldBot && walkField(at)) return;
    queueRandomKey(at);
}

// Plans the route once, when the hero first shows on the screen, and spends one step per call.
// False means no step was queued, and decide then falls back to a random key.
bool SoakHost::walkField(double at) {
    const std::optional<FieldCell> hero = testing::heroCellOn(*display_);
    if (!hero) {
        // Counts only when the hero disappears after the last step was spent; a route cut short is
        // dropped uncounted.
        if (inField_ && route_.empty()) ++fieldsWalked_;
        inField_ = false;
        route_.clear();
        return false;
    }
    if (!inField_) {
        inField_ = true;
        ++fieldsEntered_;
        route_ = testing::planField(*hero, testing::itemCellsOn(*display_));
    }
    if (route_.empty()) return false;
    pending_.push_back({at, route_.front()});
    route_.erase(route_.begin());
    return true;
}

void SoakHost::queueRandomKey(double at) {
    static const std::array<std::optional<Keystroke>, 4> arrows = {testing::kUp, testing::kDown,
                                                                   testing::kLeft, testing::kRight};
    static const std::optional<Keystroke> enter = named("Enter"), esc = named("Esc"),
                                          ctrlBreak = named("Ctrl+Break");
    // The draw is in thousandths, and the same number picks both the group and the key in it: 605
    // falls among the digits and gives 5.
    std::uniform_int_distribution<int> percent(0, 999);
    const int p = percent(random_);
    std::optional<Keystroke> key;
    // Without breaks, 0 to 3 fall through to Enter.
    if (plan_.breaks && p < 4) {
        key = p < 2 ? esc : ctrlBreak;
    } else if (p < 330) {
        key = enter;
    } else if (p < 600) {
        key = arrows[static_cast<size_t>(p % 4)];
    } else if (p < 780) {
        key = named(std::string(1, static_cast<char>('0' + p % 10)));
    } else if (p < 900) {
        key = named(std::string(1, "ynYN"[p % 4]));
    } else {
        const auto& others = otherKeys();
        // Here p is 900 to 999, enough to reach each of the 32 keys; 900 % 32 is 4, which is End.
        key = others[static_cast<size_t>(p) % others.size()];
    }
    pending_.push_back({at, key});
}

}  // namespace vq::soak
