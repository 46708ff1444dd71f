/*
 * Holds the game's options as one table and derives parsing, help and refusals from it. Each row
 * joins a name to a function that stores its value in a GameOptions, and to a mask of the runs
 * that take it. parseGameOptions fills the options through the table, then tests the kind of run,
 * the options that do not suit it and the demands of --continue, in that order, and returns the
 * first problem or an empty string. gameHelp sorts the same rows into sections by the same masks.
 */
#include "app/cli/game_options.hpp"

#include <utility>

#include "platform/demo/demo_file.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/time_of_day.hpp"

namespace vq {

namespace {

// Stamps one mask and one refusal on rows that were built elsewhere, over whatever they held. The
// refusal comes as a view, so it should be text that lasts, such as a literal.
void append(std::vector<CommandOption>& table, std::vector<CommandOption> rows, unsigned runs,
            std::string_view refusal = {}) {
    for (CommandOption& row : rows) {
        row.runs = runs;
        row.refusal = refusal;
        table.push_back(std::move(row));
    }
}

// The help's sections: by where the option is taken, in the window, headless or both.
bool inBoth(const CommandOption& row) {
    // The three tests share out the rows that are not alone by whether their mask meets the
    // window's runs, the headless ones or both. A row that met neither would pass both of the next
    // two tests and be listed twice, so each row needs at least one.
    return !row.alone && (row.runs & kWindowRuns) != 0 && (row.runs & kHeadlessRuns) != 0;
}
bool inWindowOnly(const CommandOption& row) {
    return !row.alone && (row.runs & kHeadlessRuns) == 0;
}
bool inHeadlessOnly(const CommandOption& row) {
    return !row.alone && (row.runs & kWindowRuns) == 0;
}

// The run that the command line asks for, told by --headless, --script and --replay.
std::string runKindProblem(const GameOptions& o) {
    // A replay goes with or without --headless, a script only with it, and --headless alone has
    // nothing to play. With none of the three the run is a game in the window, which is no
    // problem.
    const bool replay = !o.replayPath.empty(), script = !o.scriptPath.empty();
    if (replay && script) return "--replay takes no --script";
    if (o.headless && !script && !replay) return "--headless needs --script FILE or --replay FILE";
    if (!o.headless && script) return "--script needs --headless";
    return "";
}

// The first option given that the kind of run does not take: one a replay (or a
// played game) does not take before one that the window (or headless) does not.
std::string conflictOf(const GameOptions& o, const GivenOptions& given) {
    const bool replay = !o.replayPath.empty();
    for (const CommandOption* row : given.options) {
        // This pass looks only at replay against played game. With --replay, --level 2 is answered
        // by the message about the demo being replayed, because its mask has kSettledByDemo, while
        // --record gets the plain one.
        if ((row->runs & (replay ? kReplayRuns : kGameRuns)) != 0) continue;
        // A row's own refusal goes before the general sentences, here and in the second pass.
        if (!row->refusal.empty()) return std::string(row->refusal);
        const std::string name(row->name);
        if (!replay) return name + " needs --replay";
        if ((row->runs & kSettledByDemo) != 0) return name + " is set by the demo being replayed";
        return name + " cannot go with --replay";
    }
    // Reached only when no option failed the first pass. It looks at window against headless:
    // --scale 2 in a script run is said to be for the window, and --out in a window game to be for
    // headless runs.
    for (const CommandOption* row : given.options) {
        if ((row->runs & (o.headless ? kHeadlessRuns : kWindowRuns)) != 0) continue;
        if (!row->refusal.empty()) return std::string(row->refusal);
        const std::string name(row->name);
        if (o.headless) return name + " is for the window, not for --headless";
        return name + " is for --headless runs, not for the window";
    }
    return "";
}

// A continued run goes on with its journal's choices, in its journal.
std::string continueProblem(const GameOptions& o, const GivenOptions& given) {
    // The mark that bars an option from a replay bars it here too: --continue --level 3 is
    // refused, since the level comes from the run being continued.
    if (!o.continueRun) return "";
    for (const CommandOption* row : given.options)
        if ((row->runs & kSettledByDemo) != 0)
            return std::string(row->name) + " is set by the run being continued";
    if (o.noJournal) return "--continue goes on from the journal: it cannot go with --no-journal";
    return "";
}

}  // namespace

// The rows' functions write into o long after this returns, so o must outlive the table and stay
// where it is.
std::vector<CommandOption> gameOptionTable(GameOptions& o) {
    // Marks what a player chooses for a new game. Both a replay and a continued run bring their
    // own values, so conflictOf and continueProblem look for this mark.
    constexpr unsigned kChoice = kGameRuns | kSettledByDemo;
    // References to parts of o, so that the lambdas capturing them still reach o itself once this
    // function has returned.
    PlayerChoices& choices = o.choices;
    WindowOptions& window = o.window;
    std::vector<CommandOption> table = {
        {.name = "--level",
         .value = "N",
         .needs = "a level from 1 to 5",
         .take = takeWholeNumber(1, 5, choices.startLevel),
         .help = "start at level N (1-5) with 5 lives, past the opening",
         .runs = kChoice},
        {.name = "--steps",
         .value = "B",
         .needs = "a number from 1 to 255",
         .take =
             [&choices](const std::string& text) {
                 // Parsed as a double, so 92.5 is taken, and narrowed to float only once it is
                 // known to be in range; a refused text leaves the budget as it was.
                 double steps = 0;
                 if (!takeNumber(1, 255, steps)(text)) return false;
                 choices.stepBudget = static_cast<float>(steps);
                 return true;
             },
         .help = "the difficulty: steps for each try at a level\n"
                 "(1-255, fractions allowed; default 185)",
         .runs = kChoice},
        {.name = "--sound",
         .value = "on|off",
         .needs = "on or off",
         .take =
             [&choices](const std::string& text) {
                 // Only these two exact words pass, so ON is refused and leaves soundOn alone.
                 if (text != "on" && text != "off") return false;
                 choices.soundOn = text == "on";
                 return true;
             },
         .help = "answer the sound question in advance (it is not asked)",
         .runs = kChoice},
        {.name = "--skip-credits",
         .take = takeFlag(choices.skipCredits),
         .help = "start at the sound question, as after the credits",
         .runs = kChoice},
        {.name = "--pace",
         .value = "MICROSECONDS",
         .needs = "a number of microseconds from 0 to 1000000",
         .take = takeNumber(0, 1e6, o.paceMicroseconds),
         .help = "length of one count of a busy pause (default 40)",
         .runs = kChoice},
        {.name = "--record",
         .value = "FILE",
         .needs = "a file",
         .take = takeText(o.recordPath),
         .help = "write the run as a demo: its keys and clock readings",
         .runs = kGameRuns},
        {.name = "--replay",
         .value = "FILE",
         .needs = "a demo file",
         .take = takeText(o.replayPath),
         .help = "play a demo back (in the window at its own pace)",
         .runs = kReplayRuns},
        {.name = "--continue",
         .take = takeFlag(o.continueRun),
         .help = "go on with the last run where it stopped, if it\n"
                 "did not end (a script plays on from there)",
         .runs = kGameRuns,
         .refusal = "--continue cannot go with --replay"},
    };
    append(table, soundVoiceOptions(o.sound), kEveryRun);
    // The clock is a choice as well, but one for a game played in the window, and the demo or the
    // continued run settles it.
    constexpr unsigned kWindowChoice = kWindowGame | kSettledByDemo;
    // The temporary vector lives until the loop ends, so its rows can be moved out one at a time.
    for (CommandOption& row : std::vector<CommandOption>{
             {.name = "--scale",
           .value = "N",
           .needs = "a whole number from 1 to 8",
           .take = takeWholeNumber(1, 8, window.scale),
           .help = "a window of N x 640 by N x 480 pixels (1 to 8;\n"
                   "default about 1280 x 960, fitted to the desktop)",
           .runs = kWindowRuns},
             {.name = "--integer-scale",
             .take = takeFlag(window.integerScale),
             .help = "whole blocks of pixels for every screen pixel",
             .runs = kWindowRuns},
             {.name = "--fullscreen",
             .take = takeFlag(window.fullscreen),
             .help = "start in desktop fullscreen (Alt+Enter toggles)",
             .runs = kWindowRuns},
             {.name = "--smooth",
             .take = takeFlag(window.smooth),
             .help = "soften the pixels (nearest, then linear scaling)",
             .runs = kWindowRuns},
             {.name = "--mute-unfocused",
             .take = takeFlag(window.muteWhenUnfocused),
             .help = "no sound while the window is out of focus",
             .runs = kWindowRuns},
             {.name = "--frame-stats",
             .take = takeFlag(window.frameStats),
             .help = "on exit, tell frames shown and key-to-screen time",
             .runs = kWindowRuns},
             {.name = "--clock",
             .value = "HH:MM:SS.cc",
             .needs = "a time of day HH:MM:SS.cc, such as 10:00:00.00",
             .take =
                  [&window](const std::string& text) {
                      // Read into a local first, so that a malformed time leaves fixedClock unset
                      // by this option.
                      double clock = 0;
                      if (!parseTimeOfDay(text, clock)) return false;
                      window.fixedClock = clock;
                      return true;
                  },
             .help = "fix the time of day, which decides the fields",
             .runs = kWindowChoice},
             {.name = "--no-settings",
             .take = takeFlag(o.noSettings),
             .help = "start from the defaults, and keep nothing at close",
             .runs = kWindowRuns},
             {.name = "--no-journal",
             .take = takeFlag(o.noJournal),
             .help = "keep no journal of the run to continue it from",
             .runs = kWindowGame},
             {.name = "--replay-exit",
             .take = takeFlag(o.replayExit),
             .help = "close a replay's window when its demo ends (by\n"
                     "default the last frame stays until a key or close)",
             .runs = kWindowReplay},
             // Its help is the script's.
             {.name = "--headless", .take = takeFlag(o.headless), .runs = kHeadlessRuns},
             {.name = "--script",
             .value = "FILE",
             .needs = "a file",
             .take = takeText(o.scriptPath),
             .help = "run against a script of keys, waits and checks",
             .runs = kHeadlessScript,
             .shownAs = "--headless --script FILE"},
             {.name = "--out",
             .value = "DIR",
             .needs = "a folder",
             .take = takeText(o.outputFolder),
             .help = "where a headless run writes its shots (default .)",
             .runs = kHeadlessRuns},
             {.name = "--shot-every",
             .value = "SECONDS",
             .needs = "seconds from 0.001 to 4294967296",
             .take = takeNumber(kLeastShotInterval, kDemoMaxSeconds, o.shotEverySeconds),
             .help = "a replay shoots every-K.png every SECONDS of the run",
             .runs = kHeadlessReplay},
         })
        table.push_back(std::move(row));
    // Given in the window, either option gets this sentence from conflictOf in place of the
    // general one, since it can name the tune command as another way.
    append(table, soundFileOptions(o.sound), kHeadlessRuns,
           "--tone-log and --wav need --headless, or the tune command");
    // The alone mark keeps this row and the next out of the three sections; gameHelp prints them
    // last.
    table.push_back({.name = "--help",
                     .take = takeFlag(o.help),
                     .help = "show this help and exit",
                     .runs = kEveryRun,
                     .alone = true});
    table.push_back({.name = "--version",
                     .take = takeFlag(o.version),
                     .help = "show the version and exit",
                     .runs = kEveryRun,
                     .alone = true});
    return table;
}

// The text about Ctrl+F5 is written in by hand because a key has no row in the table. A new option
// needs no change here: its mask puts it in a section.
std::string gameHelp(std::span<const CommandOption> table) {
    return "Usage: vardenquest [OPTION]...\n"
           "       vardenquest draw|picture ...   (see vardenquest draw --help)\n"
           "       vardenquest tune ...           (see vardenquest tune --help)\n"
           "       vardenquest verify FILE...     (see vardenquest verify --help)\n"
           "Play Vardenquest, in a window unless --headless is given.\n"
           "\n"
           "In the window and headless:\n" +
           optionHelp(table, inBoth) +
           "\n"
           "In the window only:\n" +
           optionHelp(table, inWindowOnly) +
           "  In the window, Ctrl+F5 saves a screenshot (the folder is named on stderr).\n"
           "\n"
           "Headless only:\n" +
           optionHelp(table, inHeadlessOnly) + "\n" +
           optionHelp(table, [](const CommandOption& row) { return row.alone; });
}

std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& options) {
    // Must live as long as given, whose entries point into this table.
    const std::vector<CommandOption> table = gameOptionTable(options);
    GivenOptions given;
    std::string problem = parseOptions(table, args, Operands::Refused, given);
    // The names are copied out because the table ends with this function, while runGameOptions
    // still asks later which options were typed. This is done even when there is a problem.
    for (const CommandOption* row : given.options) options.given.emplace(row->name);
    // Help and version skip the tests of the run, so --headless --help prints the help although no
    // script is named.
    if (!problem.empty() || options.help || options.version) return problem;
    // The kind of run comes first, since conflictOf chooses its masks by headless and replayPath
    // and would blame the wrong option for a run that makes no sense.
    problem = runKindProblem(options);
    if (problem.empty()) problem = conflictOf(options, given);
    // Comes last, so --continue with --replay has already been answered by its row's refusal, and
    // only played runs are tested here.
    return problem.empty() ? continueProblem(options, given) : problem;
}

}  // namespace vq
