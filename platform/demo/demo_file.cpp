#include "platform/demo/demo_file.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/headless/key_names.hpp"
#include "platform/headless/shot_files.hpp"
#include "platform/text_lines.hpp"
#include "platform/time_of_day.hpp"

namespace vq {

namespace {

// Times are written as hexadecimal floating point: the exact double the game
// read, so a replay reaches the same tick.
std::string exactSeconds(double seconds) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::hex);
    return "0x" + std::string(buffer, result.ptr);
}

// The shortest decimal that reads back as the same double.
std::string shortestNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string twoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string keyToken(const std::optional<Keystroke>& key) {
    if (!key) return "none";
    std::string name = keyNameOf(*key);
    if (!name.empty()) return name;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%02x/0x%02x", key->character, key->scanCode);
    return buffer;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

template <typename Number>
bool parseWhole(std::string_view s, Number& out) {
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && result.ec == std::errc{} && result.ptr == s.data() + s.size();
}

bool parseNumber(std::string_view s, double& out) {
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    if (hex) s.remove_prefix(2);
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out,
                                        hex ? std::chars_format::hex : std::chars_format::general);
    return result.ec == std::errc{} && result.ptr == s.data() + s.size() && std::isfinite(out);
}

bool parseKey(std::string_view s, std::optional<Keystroke>& key) {
    if (s == "none") {
        key.reset();
        return true;
    }
    // 0xCC/0xSS: a character and scan code no key name gives.
    if (s.size() == 9 && s.substr(0, 2) == "0x" && s.substr(4, 3) == "/0x") {
        unsigned character = 0, scanCode = 0;
        const auto hex = [](std::string_view digits, unsigned& out) {
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out, 16);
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

const char* const kHeader = "vardenquest demo ";

}  // namespace

std::string formatDemo(const Demo& demo) {
    const DemoSettings& s = demo.settings;
    std::string text = kHeader + std::to_string(kDemoVersion) + "\n";
    text += "pace " + shortestNumber(s.paceMicroseconds) + "\n";
    text += "steps " + shortestNumber(s.stepBudget) + "\n";
    text += "level " + std::to_string(s.startLevel) + "\n";
    text += std::string("sound ") + (!s.soundOn ? "asked" : *s.soundOn ? "on" : "off") + "\n";
    if (s.creditsSkipped) text += "credits skipped\n";
    for (const DemoEvent& e : demo.events) {
        const std::string call = std::to_string(e.call);
        switch (e.kind) {
            case DemoEvent::Kind::Clock:
                text += "clock " + call + " " + exactSeconds(e.seconds);
                if (e.reads != 1) text += " " + std::to_string(e.reads);
                break;
            case DemoEvent::Kind::TimeOfDay:
                text += "time " + call + " " + twoDigits(e.time.hours) + ":" +
                        twoDigits(e.time.minutes) + ":" + twoDigits(e.time.seconds) + "." +
                        twoDigits(e.time.hundredths);
                break;
            case DemoEvent::Kind::Key:
                text += "key " + call + " " + exactSeconds(e.seconds) + " " + keyToken(e.key);
                break;
            case DemoEvent::Kind::Shot:
                text += "shot " + call + " " + e.name;
                break;
            case DemoEvent::Kind::Stop:
                text += "stop " + call + " " + exactSeconds(e.seconds);
                break;
            case DemoEvent::Kind::Exit:
                text +=
                    "exit " + call + " " + exactSeconds(e.seconds) + " " + std::to_string(e.status);
                break;
        }
        text += "\n";
    }
    return text;
}

std::optional<Demo> parseDemo(std::string_view text, std::string& error) {
    Demo demo;
    int lineNumber = 0;
    bool headerSeen = false;
    bool ended = false;
    int endLine = 0;
    uint64_t lastCall = 0;
    double lastSeconds = 0;
    int lastTimedLine = 0;
    std::set<std::string_view> settingsGiven;  // a second one would silently win
    const auto fail = [&](const std::string& why) {
        error = "demo line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        std::string_view line = takeLine(text);
        ++lineNumber;
        const std::vector<std::string_view> f = fieldsOf(line);
        if (!headerSeen) {
            const std::string_view header(kHeader);
            if (line.substr(0, header.size()) != header)
                return fail("not a demo: the first line must be \"vardenquest demo " +
                            std::to_string(kDemoVersion) + "\"");
            int version = 0;
            if (!parseWhole(line.substr(header.size()), version) || version != kDemoVersion)
                return fail("demo version \"" + std::string(line.substr(header.size())) +
                            "\" is not one this game reads (it reads version " +
                            std::to_string(kDemoVersion) + ")");
            headerSeen = true;
            continue;
        }
        if (f.empty() || f[0].front() == '#') continue;
        if (ended)
            return fail("nothing may follow the end of the run on line " + std::to_string(endLine));
        const std::string_view word = f[0];
        DemoSettings& s = demo.settings;
        const bool setting = word == "pace" || word == "steps" || word == "level" ||
                             word == "sound" || word == "credits";
        if (setting) {
            if (!demo.events.empty()) return fail(std::string(word) + " must come before the run");
            if (f.size() != 2) return fail(std::string(word) + " takes one value");
            if (!settingsGiven.insert(word).second)
                return fail(std::string(word) + " is given twice");
        }
        if (word == "pace") {
            if (!parseNumber(f[1], s.paceMicroseconds) || s.paceMicroseconds > 1e6)
                return fail("pace needs microseconds from 0 to 1000000");
            continue;
        }
        if (word == "steps") {
            if (!parseNumber(f[1], s.stepBudget) || s.stepBudget < 1 || s.stepBudget > 255)
                return fail("steps needs a number from 1 to 255");
            continue;
        }
        if (word == "level") {
            if (!parseWhole(f[1], s.startLevel) || s.startLevel < 0 || s.startLevel > 5)
                return fail("level needs 0 (from the opening credits) or a level from 1 to 5");
            continue;
        }
        if (word == "credits") {
            if (f[1] != "shown" && f[1] != "skipped") return fail("credits needs shown or skipped");
            s.creditsSkipped = f[1] == "skipped";
            continue;
        }
        if (word == "sound") {
            if (f[1] == "asked")
                s.soundOn.reset();
            else if (f[1] == "on" || f[1] == "off")
                s.soundOn = f[1] == "on";
            else
                return fail("sound needs asked, on or off");
            continue;
        }

        DemoEvent e;
        e.line = lineNumber;
        struct Form {
            const char* word;
            DemoEvent::Kind kind;
            size_t fields;  // fewest
            size_t most;
            const char* usage;
        };
        static const Form forms[] = {
            {"clock", DemoEvent::Kind::Clock, 3, 4, "clock CALL TIME [READS]"},
            {"time", DemoEvent::Kind::TimeOfDay, 3, 3, "time CALL HH:MM:SS.cc"},
            {"key", DemoEvent::Kind::Key, 4, 4, "key CALL TIME KEY"},
            {"shot", DemoEvent::Kind::Shot, 3, 3, "shot CALL NAME"},
            {"stop", DemoEvent::Kind::Stop, 3, 3, "stop CALL TIME"},
            {"exit", DemoEvent::Kind::Exit, 4, 4, "exit CALL TIME STATUS"},
        };
        const Form* form = nullptr;
        for (const Form& candidate : forms)
            if (word == candidate.word) form = &candidate;
        if (!form) return fail("unknown line \"" + std::string(word) + "\"");
        e.kind = form->kind;
        const std::string usage = std::string(" (") + form->usage + ")";
        if (f.size() < form->fields || f.size() > form->most)
            return fail(std::string(word) + " takes " + std::to_string(form->fields - 1) +
                        (form->most > form->fields ? " or " + std::to_string(form->most - 1) : "") +
                        " values" + usage);
        if (!parseWhole(f[1], e.call)) return fail("CALL must be a whole number" + usage);
        if (e.call < lastCall)
            return fail("host call " + std::to_string(e.call) + " comes after call " +
                        std::to_string(lastCall) + ": calls run backwards");
        lastCall = e.call;
        const bool timed = e.kind == DemoEvent::Kind::Clock || e.kind == DemoEvent::Kind::Key ||
                           e.kind == DemoEvent::Kind::Stop || e.kind == DemoEvent::Kind::Exit;
        if (timed) {
            if (!parseNumber(f[2], e.seconds))
                return fail("TIME must be seconds, as 0x1.8p+1 or 3.0" + usage);
            if (e.seconds < lastSeconds)
                return fail("time " + std::string(f[2]) + " comes before " +
                            exactSeconds(lastSeconds) + " of line " +
                            std::to_string(lastTimedLine) + ": times run backwards");
            lastSeconds = e.seconds;
            lastTimedLine = lineNumber;
        }
        switch (e.kind) {
            case DemoEvent::Kind::Clock:
                if (f.size() == 4 && (!parseWhole(f[3], e.reads) || e.reads == 0))
                    return fail("READS must be a whole number from 1" + usage);
                break;
            case DemoEvent::Kind::TimeOfDay: {
                double secondsSinceMidnight = 0;
                if (!parseTimeOfDay(f[2], secondsSinceMidnight))
                    return fail("the time of day must be HH:MM:SS.cc" + usage);
                e.time = timeOfDayAt(secondsSinceMidnight);
                break;
            }
            case DemoEvent::Kind::Key:
                if (!parseKey(f[3], e.key))
                    return fail("unknown key \"" + std::string(f[3]) +
                                "\" (a script key name, none, or 0xCC/0xSS)");
                break;
            case DemoEvent::Kind::Shot:
                if (!isShotName(f[2]))
                    return fail("a shot's name is letters, digits, '.', '-' or '_'");
                e.name = std::string(f[2]);
                break;
            case DemoEvent::Kind::Exit:
                if (!parseWhole(f[3], e.status) || e.status < 0 || e.status > 255)
                    return fail("STATUS must be a whole number from 0 to 255" + usage);
                [[fallthrough]];
            case DemoEvent::Kind::Stop:
                ended = true;
                endLine = lineNumber;
                break;
        }
        demo.events.push_back(std::move(e));
    }
    ++lineNumber;
    if (!headerSeen) return fail("not a demo: the file is empty");
    if (!ended) return fail("the demo ends without a stop or exit line: it is cut short");
    return demo;
}

}  // namespace vq
