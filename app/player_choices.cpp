#include "app/player_choices.hpp"

#include "game/screen_helpers.hpp"

namespace vq {

Screen firstScreen(GameState& game, const PlayerChoices& choices) {
    game.stepBudget = choices.stepBudget;
    if (choices.soundOn) game.soundOn = *choices.soundOn ? 1.0f : 0.0f;
    if (choices.startLevel == 0) return Screen::OpeningCredits;
    // As if the menu had been drawn and a password typed: a fresh game's lives.
    game.lives = 5;
    return startLevel(game, choices.startLevel);
}

Screen skipAnswered(Screen next, GameState& game, const PlayerChoices& choices) {
    if (next == Screen::SoundQuestion && choices.soundOn) {
        game.soundOn = *choices.soundOn ? 1.0f : 0.0f;
        return Screen::StoryQuestion;
    }
    return next;
}

}  // namespace vq
