#pragma once

namespace vq {

// The four numbers every screen shares, single precision as the game keeps them.
struct GameState {
    float lives = 0;
    float level = 0;
    float stepBudget = 185;
    float soundOn = 1;
};

// Where the run goes next. Screens hand over to the next screen and never get
// control back, so the run is a loop over these rather than ever-deeper calls.
enum class Screen {
    OpeningCredits,
    StartUp,  // mode 13, seed the generator, clear
    SoundQuestion,
    StoryQuestion,
    Story,
    Title,
    MainMenu,
    Instructions,
    Password,
    Difficulty,
    PlayLevel,  // a new field for GameState::level
    Victory,    // the victory of GameState::level
    OutOfSteps,
    Ending,
    Exit,
};

}  // namespace vq
