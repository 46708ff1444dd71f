#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/run_game.hpp"
#include "base/host.hpp"
#include "display/screen_image.hpp"
#include "display/screen_text.hpp"
#include "formats/golden_image.hpp"
#include "formats/png_file.hpp"
#include "game/machine.hpp"
#include "input/keyboard.hpp"
#include "play/level_state.hpp"
#include "support/field_walker.hpp"

namespace vq {
namespace {

using testing::heroCellOn;
using testing::itemCellsOn;
using testing::kDown;
using testing::kUp;
using testing::planField;

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "../golden";

constexpr Keystroke kEnter{13, 28}, kOne{'1', 2};

Keystroke letterKey(char c) {
    // The scan code does not matter to the game for ordinary keys.
    return Keystroke{static_cast<uint8_t>(c), 2};
}

std::string cellText(const DisplayState& d, int row, int column, size_t length) {
    std::string text;
    for (int c = column; c < column + static_cast<int>(length) && c <= d.columns(); ++c) {
        const uint8_t code = d.printedCharacter(row, c);
        text += code ? static_cast<char>(code) : ' ';
    }
    return text;
}

bool screenShows(const DisplayState& d, const std::string& text) {
    for (int row = 1; row <= d.rows(); ++row) {
        const std::string line = cellText(d, row, 1, static_cast<size_t>(d.columns()));
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// A host with a virtual clock that plays the game by itself: it answers the
// questions, sets the most steps, starts a game and walks each field's hero over
// the items it finds (drawn items stay in the text grid even under scenery) to
// the monster; any other wait gets the key "1". It keeps the screens asked for.
class AutopilotHost : public Host {
public:
    struct Shot {
        std::string name;
        RgbImage image;
    };

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override {
        display_ = &display;
        keyboard_ = &keyboard;
    }
    double seconds() override { return now_; }
    // Each field is seeded from the clock, so the fields depend on how long every
    // screen before them takes; from 10:00 each can be won at the first try.
    TimeOfDay timeOfDay() override {
        const auto hundredths = static_cast<int64_t>(std::floor((10 * 3600 + now_) * 100.0));
        return {static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
                static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
    }
    void pump() override {
        lookAtScreen();
        deliverDue();
    }
    void waitUntil(double t) override {
        lookAtScreen();
        if (!pending_.empty() && pending_.front().at <= t) {
            advanceTo(std::max(now_, pending_.front().at));
            deliverDue();
            return;
        }
        advanceTo(t);
    }
    void idleForKey() override {
        lookAtScreen();
        if (pending_.empty()) decide();
        if (!pending_.empty()) {
            advanceTo(std::max(now_, pending_.front().at));
            deliverDue();
        } else {
            advanceTo(now_ + 0.01);
        }
        if (now_ > 4 * 3600.0)
            throw std::runtime_error("the autopilot is stuck: " + screenText(*display_));
    }

    // From the credits, or from the first field with the questions and menu skipped.
    explicit AutopilotHost(bool fromCredits) : phase_(fromCredits ? Phase::Sound : Phase::Playing) {
        if (fromCredits) timedShots_ = kCreditShots;
    }

    std::vector<Shot> shots;
    int fieldsPlayed = 0;
    // The steps of the status line as each field starts.
    std::vector<std::string> fieldBudgets;

private:
    struct PendingKey {
        double at;
        Keystroke stroke;
    };
    enum class Phase { Sound, Story, MenuToDifficulty, Difficulty, MenuToPlay, Playing };

    void press(Keystroke k) {
        const double last = pending_.empty() ? now_ : pending_.back().at;
        pending_.push_back({last + 0.02, k});
    }
    void type(const std::string& text) {
        for (const char c : text) press(letterKey(c));
        press(kEnter);
    }
    void deliverDue() {
        while (!pending_.empty() && pending_.front().at <= now_) {
            keyboard_->keyDown(pending_.front().stroke);
            pending_.pop_front();
        }
    }
    void advanceTo(double t) {
        for (const auto& [at, name] : timedShots_)
            if (at > now_ && at <= t) take(name);
        now_ = t;
    }
    void take(const std::string& name) {
        Shot shot{name, {}};
        renderScreen(*display_, shot.image);
        shots.push_back(std::move(shot));
    }

    // The ending's screens, each kept the first time it is complete.
    void lookAtScreen() {
        const DisplayState& d = *display_;
        if (d.version == seenVersion_) return;
        seenVersion_ = d.version;
        struct Moment {
            const char* name;
            int row;
            const char* text;
        };
        static const Moment moments[] = {
            {"ending/greetings", 6, "  Nimbus  Tallow  Ferule  Wobble  Pip"},
            {"ending/thanks", 4, "Tunes and story: Tazmir of Vornax."},
            {"ending/farewell", 19, "Version 3.0b"},
            {"ending/last-screen", 2, "Bye for real now. :)"},
        };
        for (const Moment& m : moments) {
            const std::string text = m.text;
            if (taken_.count(m.name) || m.row > d.rows() ||
                cellText(d, m.row, 1, text.size()) != text)
                continue;
            taken_[m.name] = true;
            take(m.name);
        }
    }

    void decide() {
        const DisplayState& d = *display_;
        switch (phase_) {
            case Phase::Sound:
                if (screenShows(d, "Sound? <y/n>")) {
                    type("n");
                    phase_ = Phase::Story;
                }
                return;
            case Phase::Story:
                if (screenShows(d, "Read the story? y/n")) {
                    type("n");
                    phase_ = Phase::MenuToDifficulty;
                }
                return;
            case Phase::MenuToDifficulty:
                if (screenShows(d, "Vardenquest--Menu")) {
                    for (const Keystroke k : {kDown, kDown, kDown, kEnter}) press(k);
                    phase_ = Phase::Difficulty;
                }
                return;
            case Phase::Difficulty:
                if (screenShows(d, "DEFAULT = 185")) {
                    type("255");
                    phase_ = Phase::MenuToPlay;
                }
                return;
            case Phase::MenuToPlay:
                if (screenShows(d, "Vardenquest--Menu")) {
                    press(kEnter);
                    phase_ = Phase::Playing;
                }
                return;
            case Phase::Playing:
                break;
        }
        const std::optional<FieldCell> hero = heroCellOn(d);
        if (!hero) {
            route_.clear();
            inField_ = false;
            press(kOne);
            return;
        }
        if (!inField_) {
            inField_ = true;
            ++fieldsPlayed;
            fieldBudgets.push_back(cellText(d, 1, 67, 10));
            route_ = planField(*hero, itemCellsOn(d));
        }
        if (route_.empty()) {
            press(kOne);  // should not happen: the walk ends on the monster
            return;
        }
        press(route_.front());
        route_.erase(route_.begin());
    }

    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;
    double now_ = 0;
    uint64_t seenVersion_ = ~uint64_t{0};
    std::deque<PendingKey> pending_;
    Phase phase_;
    bool inField_ = false;
    std::vector<Keystroke> route_;
    std::map<std::string, bool> taken_;
    std::vector<std::pair<double, std::string>> timedShots_;

    // The credit cards at the times the default pace shows them.
    static inline const std::vector<std::pair<double, std::string>> kCreditShots = {
        {3.0, "credits/card1"},         {5.0, "credits/card2"},  {10.1, "credits/card3"},
        {11.0, "credits/card4"},        {14.8, "credits/card5"}, {14.83, "credits/card5-red"},
        {15.33, "credits/card5-faded"},
    };
};

// Each shot equals its golden image; the shots also go to whole-game-shots/ to look at.
void expectGoldenShots(const std::vector<AutopilotHost::Shot>& shots,
                       const std::vector<std::string>& expected) {
    const std::filesystem::path out = "whole-game-shots";
    std::vector<std::string> names;
    for (const AutopilotHost::Shot& shot : shots) {
        names.push_back(shot.name);
        const std::filesystem::path file = out / (shot.name + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        EXPECT_TRUE(writePng(file.string(), shot.image, 1, error)) << error;
        EXPECT_EQ(checkGoldenImage((kGolden / (shot.name + ".png")).string(), shot.image), "");
    }
    EXPECT_EQ(names, expected);
}

const std::vector<std::string> kEndingShots = {"ending/greetings", "ending/thanks",
                                               "ending/farewell", "ending/last-screen"};

// Every field is won at the first try with 255 steps.
TEST(WholeGame, FromTheFirstLevelThroughEveryLevelToTheEnd) {
    AutopilotHost host(false);
    Machine machine(host);
    GameState game;
    game.lives = 5;
    game.level = 1;
    game.stepBudget = 255;
    EXPECT_EQ(runGame(machine, game, Screen::PlayLevel), 0);
    EXPECT_EQ(game.level, 5);
    EXPECT_EQ(game.lives, 5);
    EXPECT_EQ(host.fieldsPlayed, 5);
    EXPECT_EQ(host.fieldBudgets, std::vector<std::string>(5, "Steps: 255"));
    expectGoldenShots(host.shots, kEndingShots);
}

// The credits, the questions, the most steps set in the menu, every field won
// at the first try, and the ending to the program's end.
TEST(WholeGame, FromTheCreditsThroughEveryLevelToTheEnd) {
    AutopilotHost host(true);
    Machine machine(host);
    GameState game;
    EXPECT_EQ(runGame(machine, game), 0);
    EXPECT_EQ(game.soundOn, 0);
    EXPECT_EQ(game.stepBudget, 255);
    EXPECT_EQ(game.level, 5);
    EXPECT_EQ(game.lives, 5);
    EXPECT_EQ(host.fieldsPlayed, 5);
    // The difficulty set once in the menu holds for every level.
    EXPECT_EQ(host.fieldBudgets, std::vector<std::string>(5, "Steps: 255"));
    std::vector<std::string> expected = {"credits/card1",      "credits/card2", "credits/card3",
                                         "credits/card4",      "credits/card5", "credits/card5-red",
                                         "credits/card5-faded"};
    expected.insert(expected.end(), kEndingShots.begin(), kEndingShots.end());
    expectGoldenShots(host.shots, expected);
}

}  // namespace
}  // namespace vq
