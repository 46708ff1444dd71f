// The waits of the front end's screens one by one, in order: each busy pause with
// its count, each timed pause with its ticks, each wait for a key, and the text
// colour in force at that moment (the colour the screen has just printed in).
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/ending.hpp"
#include "frontend/opening_credits.hpp"
#include "frontend/start_screens.hpp"
#include "game/game_state.hpp"
#include "game/machine.hpp"
#include "game/machine_services.hpp"

namespace vq {
namespace {

// A virtual clock that writes down every wait. With one busy count a
// microsecond, busy pauses (at most a few milliseconds) and timed pauses (whole
// timer ticks of about 55 ms) cannot be confused. Each wait for a key gets the
// next key of the list.
class WaitTraceHost : public Host {
public:
    explicit WaitTraceHost(std::vector<Keystroke> keys = {}) : keys_(keys.begin(), keys.end()) {}

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override {
        display_ = &display;
        keyboard_ = &keyboard;
    }
    double seconds() override { return now_; }
    TimeOfDay timeOfDay() override { return {12, 0, 0, 0}; }
    void pump() override {}
    void waitUntil(double t) override {
        const double length = t - now_;
        const std::string colour = " colour " + std::to_string(display_->textColor);
        if (length < 0.02) {
            waits.push_back("busy " + std::to_string(std::lround(length * 1e6)) + colour);
        } else {
            waits.push_back("pause " + std::to_string(std::lround(length / kPauseTickSeconds)) +
                            colour);
        }
        red15.push_back(display_->palette[15].red);
        now_ = t;
    }
    void idleForKey() override {
        if (keys_.empty()) throw std::runtime_error("a wait for a key with no key left");
        waits.push_back(probe ? "key " + probe(*display_) : "key");
        red15.push_back(display_->palette[15].red);
        keyboard_->keyDown(keys_.front());
        keys_.pop_front();
        now_ += 0.01;
    }

    std::vector<std::string> waits;
    std::vector<int> red15;  // the red of attribute 15 at each wait
    std::function<std::string(const DisplayState&)> probe;

private:
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;
    std::deque<Keystroke> keys_;
    double now_ = 0;
};

struct TracedMachine {
    explicit TracedMachine(std::vector<Keystroke> keys = {})
        : host(std::move(keys)), machine(host) {
        machine.settings.busyPauseMicroseconds = 1.0;
    }
    WaitTraceHost host;
    Machine machine;
};

void add(std::vector<std::string>& waits, const std::string& wait, int times = 1) {
    for (int i = 0; i < times; ++i) waits.push_back(wait);
}
std::string busy(int count, int colour) {
    return "busy " + std::to_string(count) + " colour " + std::to_string(colour);
}
std::string pause(int ticks, int colour) {
    return "pause " + std::to_string(ticks) + " colour " + std::to_string(colour);
}

TEST(ScreenWaits, OpeningCreditsCardByCard) {
    TracedMachine t;
    GameState game;
    showOpeningCredits(t.machine, game);

    std::vector<std::string> expected;
    // Card 1: "This is a " brightens, the logo between two seconds, "Production."
    // brightens, two seconds, and fades out again.
    for (const int c : {8, 7, 15}) add(expected, busy(1001, c));
    add(expected, pause(18, 15), 2);
    for (const int c : {8, 7, 15}) add(expected, busy(1001, c));
    add(expected, pause(36, 15));
    for (const int c : {15, 7, 8, 0}) add(expected, busy(1001, c));
    // Card 2: up the grey ramp and down again.
    for (int c = 16; c <= 31; ++c) add(expected, busy(500, c));
    add(expected, pause(18, 31));
    for (int c = 31; c >= 16; --c) add(expected, busy(500, c));
    add(expected, pause(18, 16));
    // Card 3: the two strokes of the initial.
    add(expected, busy(200, 4), 181);
    add(expected, busy(201, 4), 201);
    // Card 4: no busy pause after the last colour.
    for (const int c : {11, 3, 9}) add(expected, busy(2000, c));
    add(expected, pause(36, 1));
    // Card 5: a word in every colour, then the 74 steps of the red fade.
    for (int c = 0; c <= 255; ++c) add(expected, busy(251, c));
    add(expected, busy(301, 15), 74);
    EXPECT_EQ(t.host.waits, expected);

    // Attribute 15 goes through the fade's levels, one per step.
    ASSERT_EQ(t.host.red15.size(), expected.size());
    const std::vector<int> fade(t.host.red15.end() - 74, t.host.red15.end());
    EXPECT_EQ(fade, creditFadeLevels());
    EXPECT_EQ(fade.front(), 63);
    EXPECT_EQ(fade.back(), 1);
}

TEST(ScreenWaits, StoryHeadingBrightensThenAnyKeyThenTheTextThenOne) {
    // Any key ends the first wait; the second reads keys until "1".
    TracedMachine t({{'x', 45}, {'2', 3}, {'1', 2}});
    t.host.probe = [](const DisplayState& d) {
        return d.printedCharacter(10, 4) == 'T' ? "(story shown)" : "(story not shown)";
    };
    GameState game;
    game.soundOn = 0;
    EXPECT_EQ(showStory(t.machine, game), Screen::Title);
    EXPECT_EQ(t.host.waits, (std::vector<std::string>{busy(2000, 8), busy(2000, 7), busy(2000, 15),
                                                      "key (story not shown)", "key (story shown)",
                                                      "key (story shown)"}));
}

TEST(ScreenWaits, TitleLinesFlashThenTheSilentPause) {
    TracedMachine t;
    GameState game;
    game.soundOn = 0;
    EXPECT_EQ(showTitle(t.machine, game), Screen::MainMenu);
    ASSERT_GE(t.host.waits.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(t.host.waits.begin(), t.host.waits.begin() + 3),
              (std::vector<std::string>{busy(700, 6), busy(700, 5), busy(700, 1)}));
    // What follows is the silent tune: no busy pause and no key.
    for (size_t i = 3; i < t.host.waits.size(); ++i)
        EXPECT_EQ(t.host.waits[i].rfind("pause", 0), 0u) << t.host.waits[i];
}

TEST(ScreenWaits, EndingTypesEveryCharacterThenWaitsTwoAndThreeSeconds) {
    TracedMachine t({{'a', 30}, {'b', 48}});
    t.host.probe = [](const DisplayState& d) {
        return d.printedCharacter(1, 1) == 'H' ? "(last screen)" : "(farewell)";
    };
    GameState game;
    EXPECT_EQ(runEnding(t.machine, game), Screen::Exit);
    std::vector<std::string> expected;
    add(expected, busy(400, 15), 50 + 54 + 44 + 37);
    add(expected, pause(36, 15));
    add(expected, pause(55, 15));
    add(expected, "key (farewell)");
    add(expected, "key (last screen)");
    EXPECT_EQ(t.host.waits, expected);
}

}  // namespace
}  // namespace vq
