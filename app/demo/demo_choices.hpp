#pragma once

#include "app/player_choices.hpp"
#include "platform/demo/demo_file.hpp"

namespace vq {

// A demo keeps the player's choices of its run, and its replay makes them again.
inline DemoSettings demoSettingsOf(double paceMicroseconds, const PlayerChoices& choices) {
    DemoSettings s;
    s.paceMicroseconds = paceMicroseconds;
    s.startLevel = choices.startLevel;
    s.stepBudget = choices.stepBudget;
    s.soundOn = choices.soundOn;
    s.creditsSkipped = choices.skipCredits;
    return s;
}

inline PlayerChoices playerChoicesOf(const DemoSettings& s) {
    PlayerChoices choices;
    choices.startLevel = s.startLevel;
    choices.stepBudget = static_cast<float>(s.stepBudget);
    choices.soundOn = s.soundOn;
    choices.skipCredits = s.creditsSkipped;
    return choices;
}

}  // namespace vq
