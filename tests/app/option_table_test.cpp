/*
 * Tests option parsing and help at two levels. Small tables made by hand go through parseOptions
 * and optionHelp, which pins the rules and the layout apart from the game's real options. The
 * game's own table is then walked row by row, through parseGameOptions and gameHelp, so that a new
 * row is checked against what it declares about itself. In both, an empty complaint means the line
 * was taken.
 */
#include "app/cli/option_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/game_options.hpp"

namespace vq {
namespace {

// The complaint is compared whole, so an added word or a second fault in the text fails the case.
struct Parsed {
    std::vector<std::string> args;
    std::string complaint;  // "" when the line is taken
};

// The parser reads only the table: one row is a whole option, value and check.
TEST(OptionTable, ARowIsParsedCheckedAndRefusedByItself) {
    // The rows' take functions write into these variables, so they must live as long as the table.
    // They are not reset between the cases below.
    bool flag = false, help = false;
    int count = 0;
    std::string file;
    // A row without .value takes no argument. The text in .needs becomes the end of the complaint,
    // after the option's name and "needs".
    const std::vector<CommandOption> table = {
        {.name = "--flag", .take = takeFlag(flag)},
        {.name = "--count",
         .value = "N",
         .needs = "a whole number from 1 to 3",
         .take = takeWholeNumber(1, 3, count)},
        {.name = "--file", .value = "FILE", .needs = "a file", .take = takeText(file)},
        {.name = "--help", .take = takeFlag(help), .alone = true},
    };
    // A number is judged by its value and not its spelling: 2e0 is taken as 2, while 1.5 and inf
    // are refused. A missing value gets the same complaint as a bad one, and a repeat is refused
    // even when both values agree.
    const Parsed cases[] = {
        {{"--flag", "--count", "3", "--file", "a"}, ""},
        {{"--count", "2e0"}, ""},
        {{"--count", "4"}, "--count needs a whole number from 1 to 3"},
        {{"--count", "1.5"}, "--count needs a whole number from 1 to 3"},
        {{"--count", "inf"}, "--count needs a whole number from 1 to 3"},
        {{"--count"}, "--count needs a whole number from 1 to 3"},
        {{"--file", ""}, "--file needs a file"},
        {{"--flag", "--flag"}, "--flag is given twice"},
        {{"--count", "1", "--count", "1"}, "--count is given twice"},
        {{"--help"}, ""},
        {{"--flag", "--help"}, "--help takes no other argument"},
        {{"--other"}, "unknown option '--other'"},
        {{"word"}, "unknown option 'word'"},
        {{"--"}, "unknown option '--'"},
    };
    for (const Parsed& c : cases) {
        // A fresh record for each line, so that what one line gave cannot count in the next.
        GivenOptions given;
        EXPECT_EQ(parseOptions(table, c.args, Operands::Refused, given), c.complaint) << c.args[0];
    }
    GivenOptions given;
    // Traced: --file takes --flag as its value, x is an operand, and -- ends the options without
    // being kept, so --count after it is an operand too and is not given as an option.
    ASSERT_EQ(
        parseOptions(table, {"--file", "--flag", "x", "--", "--count"}, Operands::Taken, given),
        "");
    EXPECT_EQ(file, "--flag");  // a value is the next argument, whatever it looks like
    EXPECT_EQ(given.operands, (std::vector<std::string>{"x", "--count"}));
    EXPECT_TRUE(given.has("--file"));
    EXPECT_FALSE(given.has("--count"));
}

TEST(OptionTable, HelpLinesLineUpTheirTextAndTheirContinuations) {
    const std::vector<CommandOption> table = {
        {.name = "--a", .value = "N", .help = "first\nsecond"},
        {.name = "--hidden"},
        {.name = "--b", .help = "flag", .shownAs = "--c --b FILE"},
        {.name = "--a-very-long-option-name", .value = "X", .help = "still apart"},
    };
    // The text starts after 28 characters: "--a N" with its indent fills 7, and 21 spaces follow.
    // The long name with its value and indent needs 29, so a single space parts it from its text.
    // The --hidden row has no help and is left out although the filter accepts it; .shownAs
    // replaces both name and value.
    EXPECT_EQ(optionHelp(table, [](const CommandOption&) { return true; }),
              "  --a N                     first\n"
              "                            second\n"
              "  --c --b FILE              flag\n"
              "  --a-very-long-option-name X still apart\n");
}

// Each kind of run and what it is told by: a row is taken in exactly the kinds
// of run its bits name, and refused with a line naming it in every other.
TEST(GameOptions, EveryRowIsTakenInTheKindsOfRunItNamesAndRefusedInTheOthers) {
    const std::pair<unsigned, std::vector<std::string>> kinds[] = {
        {kWindowGame, {}},
        {kWindowReplay, {"--replay", "d.vqd"}},
        {kHeadlessScript, {"--headless", "--script", "x.vqs"}},
        {kHeadlessReplay, {"--headless", "--replay", "d.vqd"}},
    };
    // A value each option with one takes.
    const std::pair<std::string_view, std::string> values[] = {
        {"--level", "2"},     {"--steps", "100"},    {"--sound", "on"},
        {"--pace", "0"},      {"--record", "r.vqd"}, {"--volume", "10"},
        {"--speaker", "raw"}, {"--scale", "2"},      {"--clock", "10:00:00.00"},
        {"--out", "shots"},   {"--shot-every", "1"}, {"--tone-log", "t.log"},
        {"--wav", "t.wav"},
    };
    // Only gives the table something to bind to; the parsing below fills a new GameOptions each
    // time.
    GameOptions unused;
    int rowsTried = 0;
    for (const CommandOption& row : gameOptionTable(unused)) {
        if (row.alone || row.name == "--headless" || row.name == "--script" ||
            row.name == "--replay")
            continue;  // these choose the kind of run
        std::vector<std::string> option = {std::string(row.name)};
        if (!row.value.empty()) {
            const auto* value = std::find_if(std::begin(values), std::end(values),
                                             [&](const auto& v) { return v.first == row.name; });
            if (value == std::end(values)) continue;  // no example value: told apart below
            option.push_back(value->second);
        }
        ++rowsTried;
        for (const auto& [kind, start] : kinds) {
            std::vector<std::string> args = start;
            args.insert(args.end(), option.begin(), option.end());
            GameOptions options;
            const std::string complaint = parseGameOptions(args, options);
            // The bits in runs decide which result is expected, so changing a row's bits changes
            // this test with it.
            if ((row.runs & kind) != 0) {
                EXPECT_EQ(complaint, "") << row.name << " in kind " << kind;
                // An empty complaint alone would also fit an option that was silently dropped.
                EXPECT_EQ(options.given.count(std::string(row.name)), 1U);
            } else {
                // A row may have a refusal text of its own, which must then match in full;
                // otherwise the complaint must contain the option's name.
                const bool named = complaint.find(row.name) != std::string::npos ||
                                   complaint == std::string(row.refusal);
                EXPECT_TRUE(named) << row.name << " in kind " << kind << ": " << complaint;
            }
        }
    }
    // Guards against rows skipped for want of an example value. The list holds 13, so at least 7
    // of the rows tried must be options without one.
    EXPECT_GE(rowsTried, 20);
}

// --help is made from the table: every row with help text is listed in it.
TEST(GameOptions, HelpListsEveryRowOfTheTable) {
    GameOptions unused;
    const std::vector<CommandOption> table = gameOptionTable(unused);
    const std::string help = gameHelp(table);
    // The spaces on both sides keep a longer name from standing in for a shorter one, as
    // --replay-exit would for --replay.
    for (const CommandOption& row : table)
        EXPECT_NE(help.find(" " + std::string(row.name) + " "), std::string::npos) << row.name;
}

}  // namespace
}  // namespace vq
