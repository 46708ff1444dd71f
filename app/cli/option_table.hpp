#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// One option of a command: a row of the table that the command's parser, its
// conflicts and its --help all read, so that a new option is one row.
struct CommandOption {
    std::string_view name = {};   // "--scale"
    std::string_view value = {};  // the value as the help names it ("N", "FILE"); empty: no value
    // What the value must be, for the complaint "NAME needs ...".
    std::string_view needs = {};
    // Takes the value (a flag: the empty text); false refuses it.
    std::function<bool(const std::string& value)> take = {};
    // The help's text, its lines after the first indented alike; empty: not listed.
    std::string_view help = {};
    // The kinds of run that take it, in bits of the command's own.
    unsigned runs = 0;
    // The command's complaint when a run does not take it, in place of the one
    // the command makes of its name.
    std::string_view refusal = {};
    // The help's left column, when it is not the name and the value.
    std::string_view shownAs = {};
    // Given only alone (--help, --version): any other argument is refused.
    bool alone = false;
    // Nothing after it is read (a tool's --help).
    bool last = false;
};

// What a command line held: the options given, in their order, and the
// arguments that are not options.
struct GivenOptions {
    std::vector<const CommandOption*> options;
    std::vector<std::string> operands;

    bool has(std::string_view name) const;
};

// How the arguments that are not options are met.
enum class Operands {
    Refused,  // every argument is an option: "unknown option 'x'"
    Taken,    // one not starting with "--" is an operand, and so is all after "--"
};

// Reads args against the table; returns the complaint ("" when none): an
// unknown option, one given twice, a missing or refused value, another
// argument beside an option given only alone.
std::string parseOptions(std::span<const CommandOption> table, const std::vector<std::string>& args,
                         Operands operands, GivenOptions& given);

// The help lines of the rows that `shown` keeps, in the table's order.
std::string optionHelp(std::span<const CommandOption> table,
                       const std::function<bool(const CommandOption&)>& shown);

// Takes values of the common kinds; the number is read whole, finite, within
// low and high.
std::function<bool(const std::string&)> takeFlag(bool& flag);
std::function<bool(const std::string&)> takeText(std::string& text);  // refuses the empty text
std::function<bool(const std::string&)> takeNumber(double low, double high, double& number);
std::function<bool(const std::string&)> takeWholeNumber(int low, int high, int& number);

}  // namespace vq
