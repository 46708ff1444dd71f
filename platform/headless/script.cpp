/*
 * Reads a headless script, one command a line, into the list that the host later runs in order.
 * Each line is split into its first word and the rest, and the branch for that word checks the
 * argument before the command is added. The clock line alone adds no command but sets the script's
 * starting time. The first bad line ends the parse with its number in the error, and no part of
 * the script is returned.
 */
#include "platform/headless/script.hpp"

#include <cctype>
#include <charconv>

#include "base/printable_text.hpp"
#include "platform/headless/shot_names.hpp"
#include "platform/number_text.hpp"
#include "platform/text_lines.hpp"
#include "platform/time_of_day.hpp"

namespace vq {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Arguments of commands without free text may be followed by a " # comment".
std::string_view withoutComment(std::string_view s) {
    // The first '#' cuts even without a blank before it: "2#x" gives "2". An argument read this
    // way can therefore hold no '#'.
    if (const size_t hash = s.find('#'); hash != std::string_view::npos) s = s.substr(0, hash);
    return trimmed(s);
}

bool parseSeconds(std::string_view s, double& out) {
    // The minus is let through to the range test, so "-0" passes and "-1" does not. A refused
    // negative has already been stored in out.
    return parseNumber(s, out, NumberSign::MinusAllowed) && out >= 0;
}

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "12x" fails although from_chars reads 12 from it.
    return result.ec == std::errc{} && result.ptr == s.data() + s.size();
}

}  // namespace

std::optional<Script> parseScript(std::string_view text, std::string& error) {
    Script script;
    int lineNumber = 0;
    bool anyCommand = false;
    while (!text.empty()) {
        std::string_view raw = takeLine(text);
        // Counted before blank lines and comments are skipped, so that errors give the line's
        // place in the file.
        ++lineNumber;

        // Only leading blanks are dropped; those at the end may belong to the text of type or
        // expect.
        std::string_view line = raw;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;

        const size_t space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        // The free text of type and expect starts after exactly one blank.
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNumber) + ": " + printableText(why);
            return std::nullopt;
        };
        ScriptCommand command;
        command.line = lineNumber;

        if (word == "clock") {
            if (anyCommand) return fail("clock is allowed only as the first command");
            // "fixed" after the time stops the clock there, as the page's ?clock= does.
            std::string_view time = withoutComment(rest);
            constexpr std::string_view kFixed = " fixed";
            // The comment and trailing blanks must be gone before this test. "12:00:00.00 fixed"
            // loses its last 6 characters and leaves the time, while "fixed" alone is no match and
            // fails as a time.
            if (time.size() > kFixed.size() && time.ends_with(kFixed)) {
                script.clockFixed = true;
                time = trimmed(time.substr(0, time.size() - kFixed.size()));
            }
            if (!parseTimeOfDay(time, script.startClock))
                return fail("clock needs a time of day as HH:MM:SS.cc");
        } else if (word == "wait") {
            command.kind = ScriptCommand::Kind::Wait;
            if (!parseSeconds(withoutComment(rest), command.seconds))
                return fail("wait needs a number of seconds");
            // Exactly 600 is still accepted. The message spells the limit out, so it has to change
            // along with the constant.
            if (command.seconds > kScriptPatienceSeconds)
                return fail("wait takes at most 600 seconds");
            script.commands.push_back(command);
        } else if (word == "idle" || word == "end") {
            if (!withoutComment(rest).empty())
                return fail(std::string(word) + " takes no argument");
            command.kind = word == "idle" ? ScriptCommand::Kind::Idle : ScriptCommand::Kind::End;
            script.commands.push_back(command);
        } else if (word == "key") {
            // "key #" is the key #; anything after the name must be a comment.
            std::string_view args = trimmed(rest);
            std::string_view name = args.substr(0, args.find_first_of(" \t"));
            // In "key # # hash" the name is "#" and the remainder "# hash"; withoutComment would
            // have cut away both.
            std::string_view after = trimmed(args.substr(name.size()));
            if (!after.empty() && after.front() != '#') return fail("key takes one key name");
            const auto press = name.empty() ? std::nullopt : keyPressNamed(name);
            // The test is for an unknown name, not for a missing stroke, so a modifier on its own
            // is accepted.
            if (!press) return fail("unknown key name '" + quotedInput(name) + "'");
            command.kind = ScriptCommand::Kind::Key;
            command.key = *press;
            script.commands.push_back(command);
        } else if (word == "type") {
            if (rest.empty()) return fail("type needs text");
            // Checked here so that a bad character stops the script before it runs; the presses
            // themselves are thrown away. A tab is refused, and a '#' is typed like any other
            // character.
            for (char c : rest)
                if (!keyPressOfCharacter(c)) return fail("type takes printable characters only");
            command.kind = ScriptCommand::Kind::Type;
            command.text = std::string(rest);
            script.commands.push_back(command);
        } else if (word == "shot") {
            command.kind = ScriptCommand::Kind::Shot;
            command.text = std::string(withoutComment(rest));
            if (!isShotName(command.text))
                return fail("shot needs a name of letters, digits, '.', '-' or '_'");
            script.commands.push_back(command);
        } else if (word == "match") {
            command.kind = ScriptCommand::Kind::Match;
            command.text = std::string(withoutComment(rest));
            // Blanks inside the path are kept. The file is not opened here, so a wrong path goes
            // unnoticed by the parser.
            if (command.text.empty()) return fail("match needs the path of a PNG file");
            script.commands.push_back(command);
        } else if (word == "expect") {
            const size_t a = rest.find(' ');
            // In "3 10 Hello" a is 1 and b is 4, so the text starts at 5 and keeps any further
            // blanks. With no first blank b is npos too, and one test covers both.
            const size_t b = a == std::string_view::npos ? a : rest.find(' ', a + 1);
            if (b == std::string_view::npos || !parseInt(rest.substr(0, a), command.row) ||
                !parseInt(rest.substr(a + 1, b - a - 1), command.column))
                return fail("expect needs ROW COL TEXT");
            command.kind = ScriptCommand::Kind::Expect;
            command.text = std::string(rest.substr(b + 1));
            if (command.text.empty()) return fail("expect needs ROW COL TEXT");
            script.commands.push_back(command);
        } else {
            return fail("unknown command '" + quotedInput(word) + "'");
        }
        // Reached after a clock line as well, so a second clock is refused like a late one.
        anyCommand = true;
    }
    // A script without commands is valid and keeps the default clock unless a line set it.
    return script;
}

}  // namespace vq
