/*
 * Turns the text of a demo into checked events, a line at a time. readSettings takes the header
 * and the settings and stops at the first event; after that next hands out one event and take
 * releases it, which is the loop parseDemo runs over a text in memory. The order rules (calls,
 * times, the checkpoint before the end) rest on members that readEvent carries from one line to
 * the next, so lines are read once and in file order. readSettings has to come before next, since
 * the version it finds decides which lines are allowed. A line that does not fit ends in fail,
 * which throws with the number of the line last read.
 */
#include "platform/demo/demo_reader.hpp"

#include <array>
#include <charconv>

#include "base/printable_text.hpp"
#include "platform/headless/key_names.hpp"
#include "platform/headless/shot_names.hpp"
#include "platform/number_text.hpp"
#include "platform/text_lines.hpp"
#include "platform/time_of_day.hpp"

namespace vq {

namespace {

// The fields of a line, without allocating: the longest line has four, and a
// fifth only says there are too many.
struct Fields {
    // Views into the line that was split: they hold only until that line is overwritten by the
    // next read. Entries past count stay empty views, so they may be passed on before count is
    // checked.
    std::array<std::string_view, 5> field;
    size_t count = 0;
    std::string_view operator[](size_t i) const { return field[i]; }
};

// Splits at runs of spaces and tabs. A blank line gives count 0, which callers must test before
// they look at the first character of f[0].
Fields fieldsOf(std::string_view line) {
    Fields f;
    size_t at = 0;
    // Stops once five fields are found: "clock 1 2 3 4 5 6" gives count 5, already more than a
    // clock line may have.
    while (at < line.size() && f.count < f.field.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        // Blanks at the end of a line leave start at the line's end; without this test "stop 3 1.5
        // " would count four fields instead of three.
        if (at > start) f.field[f.count++] = line.substr(start, at - start);
    }
    return f;
}

// A whole number as the writer writes it: digits only, no sign, no leading
// zero, and in range of Number.
template <typename Number>
bool parseWhole(std::string_view s, Number& out) {
    // std::from_chars alone would take "007", and "-1" for a signed Number, so the first character
    // is tested before it runs.
    if (s.empty() || s[0] < '0' || s[0] > '9' || (s[0] == '0' && s.size() > 1)) return false;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character that is no digit: "12x" gives 12 with ptr at the x,
    // and is refused here. out may have been written by then, so it means nothing when the result
    // is false.
    return result.ec == std::errc{} && result.ptr == s.data() + s.size();
}

// A number of seconds or microseconds from 0 up: hexadecimal floating point
// as written, or a decimal.
bool parseNumber(std::string_view s, double& out) {
    return parseUnsignedNumber(s, out);
}

// An empty key stands for a key press without a keystroke, as "none" is written. key changes only
// when the text is accepted.
bool parseKey(std::string_view s, std::optional<Keystroke>& key) {
    if (s == "none") {
        key.reset();
        return true;
    }
    // 0xCC/0xSS: a character and scan code no key name gives.
    if (s.size() == 9 && s.substr(0, 2) == "0x" && s.substr(4, 3) == "/0x") {
        // With two digits on each side the values end at 255 and fit the casts below: "0x1b/0x01"
        // gives character 27 and scan code 1. The 0x is cut off first because from_chars does not
        // read a prefix.
        unsigned character = 0, scanCode = 0;
        const auto hex = [](std::string_view digits, unsigned& out) {
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out, 16);
            // Refuses "1g", where from_chars reads the 1 and stops without an error.
            return r.ec == std::errc{} && r.ptr == digits.data() + digits.size();
        };
        if (!hex(s.substr(2, 2), character) || !hex(s.substr(7, 2), scanCode)) return false;
        key = Keystroke{static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)};
        return true;
    }
    const auto press = keyPressNamed(s);
    if (!press) return false;
    key = press->stroke;
    return true;
}

// The shape of an event line. Both counts include the word itself, so clock's 3 and 4 mean two or
// three values, which is how the error message puts it.
struct Form {
    const char* word;
    DemoEvent::Kind kind;
    size_t fields;  // fewest
    size_t most;
    const char* usage;
};

// readEvent holds a line to these counts before its switch, so the cases there can index the
// fields a form requires without testing again.
const Form kForms[] = {
    {"clock", DemoEvent::Kind::Clock, 3, 4, "clock CALL TIME [READS]"},
    {"time", DemoEvent::Kind::TimeOfDay, 3, 3, "time CALL HH:MM:SS.cc"},
    {"key", DemoEvent::Kind::Key, 4, 4, "key CALL TIME KEY"},
    {"shot", DemoEvent::Kind::Shot, 3, 3, "shot CALL NAME"},
    {"stop", DemoEvent::Kind::Stop, 3, 3, "stop CALL TIME"},
    {"exit", DemoEvent::Kind::Exit, 4, 4, "exit CALL TIME STATUS"},
    {"check", DemoEvent::Kind::Check, 4, 4, "check CALL SCREEN STATE"},
};

// Exactly `digits` lower-case hexadecimal digits, as the writer writes them.
template <typename Number>
bool parseHexDigits(std::string_view s, size_t digits, Number& out) {
    // The exact length also bounds the value, so Number must have room for four bits a digit: 64
    // bits for 16 digits, 32 for 8.
    if (s.size() != digits) return false;
    out = 0;
    for (const char c : s) {
        const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (value < 0) return false;
        // Moves the digits so far up by four bits and puts the new one below: "1f" gives 1, then
        // 16 + 15 = 31.
        out = static_cast<Number>(out << 4 | static_cast<Number>(value));
    }
    return true;
}

// A name's place here is its bit in settingsGiven_, from pace at bit 0 to credits at bit 4. A name
// added here becomes required from version 2 on, and needs its own branch in readSetting, whose
// last branches treat what is left as sound.
const char* const kSettingNames[] = {"pace", "steps", "level", "sound", "credits"};

bool isEnd(const DemoEvent& e) {
    return e.kind == DemoEvent::Kind::Stop || e.kind == DemoEvent::Kind::Exit;
}

}  // namespace

// Keeps a reference to lines, which must outlive the reader.
DemoReader::DemoReader(LineSource& lines, uint64_t maxCallGap)
    : lines_(lines), maxCallGap_(maxCallGap) {}

void DemoReader::fail(const std::string& why) const {
    throw DemoError{"demo line " + std::to_string(lineNumber_) + ": " + why};
}

// Replaces line_, so fields split from the line before are no longer valid after this call.
DemoReader::Read DemoReader::readLine() {
    std::string error;
    // Counted before the source is asked, so that an error met while reading names the line being
    // read. At the end of the file the number is therefore one past the last line.
    ++lineNumber_;
    switch (lines_.next(line_, error)) {
        case LineSource::Got::Line:
            // Blank and # lines count as well, and the 1 is for the line's end. readEvent measures
            // how far the host calls may have gone against this sum.
            bytesRead_ += line_.size() + 1;
            return Read::Line;
        case LineSource::Got::End:
            return Read::End;
        case LineSource::Got::TooLong:
            // No break is needed, as fail does not return.
            fail("the line is longer than " + std::to_string(kDemoMaxLineBytes) + " bytes: \"" +
                 quotedInput(line_) + "\"");
        case LineSource::Got::Failed:
            break;
    }
    fail(printableText(error));
}

void DemoReader::readSettings() {
    // Blank and # lines may stand anywhere, before the header too.
    for (;;) {
        // An End while the count is 1 means not a single line came; after one blank line the count
        // would be 2.
        if (readLine() == Read::End)
            fail(lineNumber_ == 1 ? "not a demo: the file is empty"
                                  : "not a demo: the file holds only blank and # lines");
        const Fields f = fieldsOf(line_);
        if (f.count != 0 && f[0].front() != '#') break;
    }
    const std::string_view header(kDemoHeader);
    const std::string_view first(line_);
    if (first.substr(0, header.size()) != header)
        fail("not a demo: the first line must be \"vardenquest demo " +
             std::to_string(kDemoVersion) + "\"");
    // The header is compared from the first byte and the rest must be the number alone, so blanks
    // before the header or after the version are refused, unlike on other lines.
    const std::string_view versionText = first.substr(header.size());
    if (!parseWhole(versionText, version_) || version_ < kDemoOldestVersion ||
        version_ > kDemoVersion)
        fail("demo version \"" + quotedInput(versionText) +
             "\" is not one this game reads (it reads versions " +
             std::to_string(kDemoOldestVersion) + " to " + std::to_string(kDemoVersion) + ")");
    bool atEnd = false;
    for (;;) {
        if (readLine() == Read::End) {
            // Returns only for a journal read open ended; otherwise it throws. A journal may thus
            // be cut off right after its settings, with no event to read.
            endOfFile();
            atEnd = true;
            break;
        }
        const Fields f = fieldsOf(line_);
        if (f.count == 0 || f[0].front() == '#') continue;
        // The line that is no setting stays in line_ for readEvent below.
        if (!readSetting(f[0], f[1], f[2], f.count)) break;
    }
    // A setting left out would be taken at its default, unchecked.
    const unsigned all = (1u << std::size(kSettingNames)) - 1;
    // With five settings all is 31. If settingsGiven_ is 27, bit 2 is missing and the message
    // names level. In version 1 a setting left out keeps its default.
    if (version_ >= 2 && settingsGiven_ != all)
        for (unsigned bit = 0; bit < std::size(kSettingNames); ++bit)
            if (!(settingsGiven_ & (1u << bit)))
                fail(std::string("the demo has no ") + kSettingNames[bit] +
                     " line: a demo of version " + std::to_string(version_) +
                     " gives every setting before the run");
    // The first event's line has already been read, so it is parsed here; left to next, it would
    // be skipped by the following read.
    if (!atEnd) pending_ = readEvent();
}

// The file ended before a stop or exit line: the end of a journal read open
// ended, the fault of a demo otherwise.
void DemoReader::endOfFile() {
    if (!openEnded_) fail("the demo ends without a stop or exit line: it is cut short");
    ended_ = true;
}

// The settings come first; false at the first line that is not one.
bool DemoReader::readSetting(std::string_view word, std::string_view value, std::string_view check,
                             size_t fields) {
    unsigned bit = 0;
    for (const char* name : kSettingNames) {
        if (word == name) break;
        ++bit;
    }
    if (bit == std::size(kSettingNames)) return false;
    const std::string name(word);
    // Version 1 writes the word and its value, later versions add a check as third field.
    if (version_ == 1 && fields != 2) fail(name + " takes one value");
    if (version_ >= 2 && fields != 3) fail(name + " takes a value and its check");
    if (settingsGiven_ & (1u << bit)) fail(name + " is given twice");
    settingsGiven_ |= 1u << bit;
    DemoSettings& s = settings_;
    if (word == "pace") {
        if (!parseNumber(value, s.paceMicroseconds) || s.paceMicroseconds > 1e6)
            fail("pace needs microseconds from 0 to 1000000");
    } else if (word == "steps") {
        if (!parseNumber(value, s.stepBudget) || s.stepBudget < 1 || s.stepBudget > 255)
            fail("steps needs a number from 1 to 255");
    } else if (word == "level") {
        if (!parseWhole(value, s.startLevel) || s.startLevel < 0 || s.startLevel > 5)
            fail("level needs 0 (from the opening credits) or a level from 1 to 5");
    } else if (word == "credits") {
        if (value != "shown" && value != "skipped") fail("credits needs shown or skipped");
        s.creditsSkipped = value == "skipped";
    } else if (value == "asked") {
        // Left empty, which is distinct from off.
        s.soundOn.reset();
    } else if (value == "on" || value == "off") {
        s.soundOn = value == "on";
    } else {
        fail("sound needs asked, on or off");
    }
    // Compared after the value was parsed, so a value out of range is reported as such rather than
    // as a failed check.
    if (version_ >= 2 && check != settingCheck(word, value))
        fail(name + " " + quotedInput(value) +
             " is not the setting the run was recorded with: its check does not match");
    return true;
}

const DemoEvent* DemoReader::next() {
    // Calls before take give the same event again. This test must come before ended_: reading a
    // stop or exit line sets ended_ while its event is still waiting here, and the other order
    // would lose that event.
    if (pending_) return &*pending_;
    if (ended_) return nullptr;
    for (;;) {
        if (readLine() == Read::End) {
            endOfFile();
            return nullptr;
        }
        const Fields f = fieldsOf(line_);
        if (f.count != 0 && f[0].front() != '#') break;
    }
    pending_ = readEvent();
    return &*pending_;
}

// Reads the event on the line just read (the settings are behind).
DemoEvent DemoReader::readEvent() {
    const Fields f = fieldsOf(line_);
    const std::string_view word = f[0];
    // Gives a misplaced setting its own message instead of calling the line unknown.
    for (const char* name : kSettingNames)
        if (word == name) fail(std::string(word) + " must come before the run");
    const Form* form = nullptr;
    for (const Form& candidate : kForms)
        if (word == candidate.word) form = &candidate;
    if (!form || (form->kind == DemoEvent::Kind::Check && version_ < kDemoFirstCheckpointVersion))
        fail("unknown line \"" + quotedInput(word) + "\"");
    DemoEvent e;
    e.line = lineNumber_;
    e.kind = form->kind;
    const std::string usage = std::string(" (") + form->usage + ")";
    if (f.count < form->fields || f.count > form->most)
        fail(std::string(word) + " takes " + std::to_string(form->fields - 1) +
             (form->most > form->fields ? " or " + std::to_string(form->most - 1) : "") +
             " values" + usage);
    if (!parseWhole(f[1], e.call)) fail("CALL must be a whole number" + usage);
    // An equal call is fine, as one host call can bring several keys. Since a smaller one is
    // refused here, the unsigned subtraction below cannot wrap.
    if (e.call < lastCall_)
        fail("host call " + std::to_string(e.call) + " comes after call " +
             std::to_string(lastCall_) + ": calls run backwards");
    // The run makes host calls without reading anything only while it waits,
    // and no wait is this long: a line further on would keep a replay polling.
    if (e.call - lastCall_ > maxCallGap_)
        fail("host call " + std::to_string(e.call) + " is more than " +
             std::to_string(maxCallGap_) + " calls after call " + std::to_string(lastCall_) +
             ": the run never gets there");
    // Nor may the calls outgrow the file: a few lines must not keep a replay
    // polling for minutes.
    if (e.call > kDemoCallsPerByte * bytesRead_)
        fail("host call " + std::to_string(e.call) + " is more than the " +
             std::to_string(kDemoCallsPerByte * bytesRead_) + " calls the demo's first " +
             std::to_string(bytesRead_) + " bytes allow (" + std::to_string(kDemoCallsPerByte) +
             " a byte): no run makes that many host calls between its lines");
    lastCall_ = e.call;
    // These kinds have TIME in their third field. The others leave lastSeconds_ alone, so times
    // are compared across them.
    const bool timed =
        e.kind == DemoEvent::Kind::Clock || e.kind == DemoEvent::Kind::Key || isEnd(e);
    if (timed) {
        if (!parseNumber(f[2], e.seconds) || e.seconds > kDemoMaxSeconds)
            fail("TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0" + usage);
        // Equal times pass; only a step back is refused.
        if (e.seconds < lastSeconds_)
            fail("time " + quotedInput(f[2]) + " comes before " + exactSeconds(lastSeconds_) +
                 " of line " + std::to_string(lastTimedLine_) + ": times run backwards");
        lastSeconds_ = e.seconds;
        lastTimedLine_ = lineNumber_;
    }
    switch (e.kind) {
        case DemoEvent::Kind::Clock:
            if (f.count == 4 &&
                (!parseWhole(f[3], e.reads) || e.reads == 0 || e.reads > kDemoMaxReads))
                fail("READS must be a whole number from 1 to " + std::to_string(kDemoMaxReads) +
                     usage);
            break;
        case DemoEvent::Kind::TimeOfDay: {
            double secondsSinceMidnight = 0;
            if (!parseTimeOfDay(f[2], secondsSinceMidnight))
                fail("the time of day must be HH:MM:SS.cc" + usage);
            e.time = timeOfDayAt(secondsSinceMidnight);
            break;
        }
        case DemoEvent::Kind::Key:
            if (!parseKey(f[3], e.key))
                fail("unknown key \"" + quotedInput(f[3]) +
                     "\" (a script key name, none, or 0xCC/0xSS)");
            break;
        case DemoEvent::Kind::Shot:
            if (!isShotName(f[2])) fail("a shot's name is letters, digits, '.', '-' or '_'");
            // Copied because f[2] points into line_, which the next read overwrites while the
            // event lives on.
            e.name = std::string(f[2]);
            break;
        case DemoEvent::Kind::Check:
            if (!parseHexDigits(f[2], 16, e.checkpoint.screen) ||
                !parseHexDigits(f[3], 8, e.checkpoint.state))
                fail("a checkpoint is 16 and 8 hexadecimal digits" + usage);
            break;
        case DemoEvent::Kind::Exit:
            if (!parseWhole(f[3], e.status) || e.status > 255)
                fail("STATUS must be a whole number from 0 to 255" + usage);
            // An exit must meet the same conditions as a stop.
            [[fallthrough]];
        // For an end at call 8 the last checkpoint must be at call 7 or 8: 7 + 1 is not below 8,
        // while 6 + 1 is.
        case DemoEvent::Kind::Stop:
            // The run's last screen is checked too, so a demo cannot end on
            // another run's without being found: the game came to the host
            // with it after the call before the end's (a stop) or after its own.
            if (version_ >= kDemoFirstCheckpointVersion &&
                (!endChecked_ || lastCheckCall_ + 1 < e.call))
                fail("the run's end has no checkpoint before it: a demo of version " +
                     std::to_string(version_) + " ends with a check line and then its end");
            ended_ = true;
            checkNothingFollows();
            break;
    }
    // Between the last checkpoint and the end only shots may stand.
    if (e.kind == DemoEvent::Kind::Check) {
        endChecked_ = true;
        lastCheckCall_ = e.call;
    } else if (e.kind != DemoEvent::Kind::Shot) {
        // A clock, time or key line lets the run go on, so an earlier checkpoint no longer covers
        // its end. A shot leaves the flag as it was.
        endChecked_ = false;
    }
    return e;
}

// Only blank and # lines may follow the end; they are read at once, so a demo
// that goes on is refused before its run is taken as whole.
void DemoReader::checkNothingFollows() {
    // Kept because readLine moves both on; they are put back below so that a later message names
    // the end's line and not the end of the file.
    const int endLine = lineNumber_;
    const std::string endText = line_;
    while (readLine() == Read::Line) {
        const Fields f = fieldsOf(line_);
        if (f.count != 0 && f[0].front() != '#')
            fail("nothing may follow the end of the run on line " + std::to_string(endLine));
    }
    lineNumber_ = endLine;
    line_ = endText;
}

// All or nothing: when a line fails, the events gathered before it are dropped. error is written
// only then.
std::optional<Demo> parseDemo(std::string_view text, std::string& error) {
    TextLines lines(text, kDemoMaxLineBytes);
    DemoReader reader(lines);
    Demo demo;
    try {
        reader.readSettings();
        demo.version = reader.version();
        demo.settings = reader.settings();
        for (const DemoEvent* e = reader.next(); e; e = reader.next()) {
            demo.events.push_back(*e);
            // Without this next would return the same event forever.
            reader.take();
        }
    } catch (const DemoError& bad) {
        error = bad.message;
        return std::nullopt;
    }
    return demo;
}

}  // namespace vq
