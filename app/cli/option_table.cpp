/*
 * Turns a command line into stored values by walking it against a table of rows. An argument that
 * is an option is looked up by name, checked against those already given, and its value passed to
 * the row's `take`, which stores it or refuses it. The functions built at the end for `take` hold
 * references to the variables they fill, so those variables must outlive the table. The help text
 * is laid out from the same rows.
 */
#include "app/cli/option_table.hpp"

#include <cmath>

#include "base/printable_text.hpp"
#include "platform/number_text.hpp"

namespace vq {

namespace {

// The help's text starts in this column, after two spaces and the left column.
constexpr std::size_t kHelpColumn = 28;

const CommandOption* rowNamed(std::span<const CommandOption> table, std::string_view name) {
    for (const CommandOption& row : table)
        if (row.name == name) return &row;
    return nullptr;
}

// Option values read as every other number is (platform/number_text.hpp).
bool parseNumber(const std::string& text, double& value) {
    // The unqualified name stops at this two-argument function; the three-argument one is found
    // through the namespace of its NumberSign argument.
    return parseNumber(text, value, NumberSign::MinusAllowed);
}

}  // namespace

bool GivenOptions::has(std::string_view name) const {
    for (const CommandOption* row : options)
        if (row->name == name) return true;
    return false;
}

// `given` keeps pointers to rows of `table`, so the table must stay in place while `given` is
// used. A complaint ends the reading, but rows taken before it have already stored their values.
std::string parseOptions(std::span<const CommandOption> table, const std::vector<std::string>& args,
                         Operands operands, GivenOptions& given) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (operands == Operands::Taken) {
            if (!optionsEnded && a == "--") {
                optionsEnded = true;
                continue;
            }
            // The first "--" is dropped and a second one is an operand. A single dash, as in "-x",
            // makes an operand too.
            if (optionsEnded || a.rfind("--", 0) != 0) {
                given.operands.push_back(a);
                continue;
            }
        }
        const CommandOption* row = rowNamed(table, a);
        // A second value would silently win over the first.
        if (row && given.has(row->name)) return a + " is given twice";
        if (row && row->alone && args.size() > 1) return a + " takes no other argument";
        if (!row) return "unknown option '" + quotedInput(a) + "'";
        std::string value;
        if (!row->value.empty()) {
            if (i + 1 >= args.size()) return a + " needs " + std::string(row->needs);
            // The next argument is the value whatever it looks like, even one starting with "--";
            // the increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (!row->take(value)) return a + " needs " + std::string(row->needs);
        given.options.push_back(row);
        if (row->last) break;
    }
    return "";
}

std::string optionHelp(std::span<const CommandOption> table,
                       const std::function<bool(const CommandOption&)>& shown) {
    std::string help;
    for (const CommandOption& row : table) {
        if (row.help.empty() || !shown(row)) continue;
        std::string left = row.shownAs.empty() ? std::string(row.name) : std::string(row.shownAs);
        if (row.shownAs.empty() && !row.value.empty()) left += " " + std::string(row.value);
        std::string line = "  " + left;
        // "  --scale N" is 11 characters and gets 17 spaces to reach column 28; a left part of 28
        // or more still gets one space.
        line.append(line.size() < kHelpColumn ? kHelpColumn - line.size() : 1, ' ');
        std::string_view text = row.help;
        for (;;) {
            const std::size_t newline = text.find('\n');
            help += line;
            help += text.substr(0, newline);
            help += '\n';
            if (newline == std::string_view::npos) break;
            text.remove_prefix(newline + 1);
            line.assign(kHelpColumn, ' ');
        }
    }
    return help;
}

std::function<bool(const std::string&)> takeFlag(bool& flag) {
    return [&flag](const std::string&) { return flag = true; };
}

std::function<bool(const std::string&)> takeText(std::string& text) {
    return [&text](const std::string& value) {
        text = value;
        return !value.empty();
    };
}

std::function<bool(const std::string&)> takeNumber(double low, double high, double& number) {
    return [low, high, &number](const std::string& value) {
        double read = 0;
        if (!parseNumber(value, read) || read < low || read > high) return false;
        number = read;
        return true;
    };
}

std::function<bool(const std::string&)> takeWholeNumber(int low, int high, int& number) {
    return [low, high, &number](const std::string& value) {
        double read = 0;
        // The range is checked before the cast below, so the number is known to fit an int.
        if (!parseNumber(value, read) || read < low || read > high || read != std::floor(read))
            return false;
        number = static_cast<int>(read);
        return true;
    };
}

}  // namespace vq
