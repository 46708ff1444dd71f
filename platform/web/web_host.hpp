#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/host.hpp"
#include "platform/gamepad_keys.hpp"
#include "platform/key_loop_watch.hpp"
#include "platform/key_repeat.hpp"
#include "platform/web/frame_update.hpp"
#include "platform/web/page_bridge.hpp"
#include "sound/tone_entry.hpp"

namespace vq {

// What the page asks of the run the game is in, passed on as it comes.
class PageRunRequests {
public:
    virtual ~PageRunRequests() = default;
    // The player asked for the run so far as a demo; `seconds` is the clock now.
    virtual void demoAsked(double seconds) = 0;
    // A demo was dropped on the page.
    virtual void demoGiven() = 0;
    // The player asked for a new game, from the opening credits or past them.
    virtual void newRunAsked(bool skipCredits) = 0;
};

struct WebOptions {
    // The time of day stands still here (seconds since midnight), so the fields
    // of a run are known; otherwise the page's local time.
    std::optional<double> fixedClock;
    int volume = 60;
};

// The host of the game in a browser page: frames go to a canvas, keys come from
// the page's keyboard events, tones are scheduled on the page's audio clock, and
// every wait gives the browser its turn. At a menu that only polls, the game
// sleeps until a key comes.
class WebHost : public Host {
public:
    explicit WebHost(WebOptions options);

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    void attachTones(const ToneQueue* tones) override;
    double seconds() override;
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;
    void resumeClockAt(double seconds) override;

    // Time zero of the clock is now: each run on the page starts its own.
    void startClock() {
        start_ = page::nowMilliseconds();
        resumedAt_ = -1;
    }
    // Shows the screen as it is now, where no wait of the game has yet.
    void showScreen() { presentIfChanged(); }
    // Who hears the page's requests for a demo and of a demo given; none: unheard.
    void listen(PageRunRequests* requests) { requests_ = requests; }

private:
    double now() const;  // the clock, as the host reads it (not a game's reading)
    void handleEvents();
    void keyDown(const page::Event& event);
    void gamepadChanged(const page::Event& event);
    void deliver(std::optional<Keystroke> stroke);
    // Presents the screen if it looks different from what the page shows.
    void presentIfChanged();
    void scheduleNewTones();
    void sleepUntil(double deadline, double now);

    WebOptions options_;
    double start_ = 0;       // page milliseconds at time zero
    double resumedAt_ = -1;  // the game time a continued run's clock went on from
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;
    const ToneQueue* tones_ = nullptr;

    FrameUpdate frame_;
    std::string shownText_;
    std::string text_;  // the rows of the frame being shown, before they are compared
    uint64_t checkedVersion_ = ~uint64_t{0};
    bool forcePresent_ = true;
    bool textBlinks_ = false;
    bool shownBlinkOn_ = true;

    KeyRepeat<int32_t> repeat_;
    GamepadKeys gamepad_;
    PageRunRequests* requests_ = nullptr;

    // Tells a loop that only polls, which may sleep until a key, from one that
    // works between its polls and must get its turn back.
    KeyLoopWatch keyLoop_;

    int64_t scheduledToTick_ = 0;  // the timeline is handed to the page up to here
    std::vector<TimedTone> toneWindow_;
};

}  // namespace vq
