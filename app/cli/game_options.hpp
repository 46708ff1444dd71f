#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/cli/option_table.hpp"
#include "app/cli/sound_options.hpp"
#include "app/player_choices.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// The kinds of run an option of the game is for: the bits of its row's `runs`.
enum GameRun : unsigned {
    kWindowGame = 1U << 0,      // a game played in the window
    kWindowReplay = 1U << 1,    // a demo played back in the window
    kHeadlessScript = 1U << 2,  // a game played by a script, headless
    kHeadlessReplay = 1U << 3,  // a demo played back headless
    // A choice of the player's that a demo being replayed has already made.
    kSettledByDemo = 1U << 4,
};
inline constexpr unsigned kWindowRuns = kWindowGame | kWindowReplay;
inline constexpr unsigned kHeadlessRuns = kHeadlessScript | kHeadlessReplay;
inline constexpr unsigned kGameRuns = kWindowGame | kHeadlessScript;
inline constexpr unsigned kReplayRuns = kWindowReplay | kHeadlessReplay;
inline constexpr unsigned kEveryRun = kWindowRuns | kHeadlessRuns;

// What the command line of a game or a replay asks for.
struct GameOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string scriptPath;
    std::string recordPath;
    std::string replayPath;
    double shotEverySeconds = 0;
    std::string outputFolder = ".";
    double paceMicroseconds = 40.0;
    PlayerChoices choices;
    SoundOptions sound;
    WindowOptions window;
    bool replayExit = false;
    bool noSettings = false;      // the settings file neither read nor written
    bool noJournal = false;       // the window keeps no journal of the run
    bool continueRun = false;     // go on with the journal's unfinished run
    std::set<std::string> given;  // the options given, by name
};

// The game's options, as rows that take their values into `options`.
std::vector<CommandOption> gameOptionTable(GameOptions& options);

// vardenquest --help, from the table.
std::string gameHelp(std::span<const CommandOption> table);

// Reads the command line into `options`; returns the complaint ("" when none)
// about an option, or about one the kind of run it asks for does not take.
std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& options);

}  // namespace vq
