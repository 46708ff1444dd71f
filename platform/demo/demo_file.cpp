/*
 * Writes a demo as text: a header line, five setting lines, then one line for each event, made of
 * a word for its kind, the call count and the kind's own values. formatDemo builds a whole demo
 * from the same two functions that serve a demo written as the run goes, so both ways give the
 * same text.
 */
#include "platform/demo/demo_file.hpp"

#include <cstdio>

#include "platform/headless/key_names.hpp"
#include "platform/number_text.hpp"

namespace vq {

// Times are written as hexadecimal floating point: the exact double the game
// read, so a replay reaches the same tick.
std::string exactSeconds(double seconds) {
    return exactHexNumber(seconds);
}

// The check covers the value as text, not as a number, so "40" and "40.0" would give different
// checks.
std::string settingCheck(std::string_view name, std::string_view value) {
    // FNV-1a over the setting, kept apart from any other text by its prefix.
    uint32_t hash = 2166136261u;
    const auto add = [&](std::string_view text) {
        // The cast keeps a char above 127 from being sign-extended, which would give other checks
        // where char is signed. The product wraps at 32 bits, as FNV-1a expects.
        for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    };
    add("vardenquest demo setting ");
    add(name);
    add(" ");
    add(value);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", hash);
    return buffer;
}

namespace {

std::string twoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// A key without a name is written as its two raw codes, so no keystroke is lost: character 0 with
// scan code 0x54 would become "0x00/0x54". "none" stands for a key that went down without a
// keystroke.
std::string keyToken(const std::optional<Keystroke>& key) {
    if (!key) return "none";
    std::string name = keyNameOf(*key);
    if (!name.empty()) return name;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%02x/0x%02x", key->character, key->scanCode);
    return buffer;
}

}  // namespace

std::string formatDemoHeader(const DemoSettings& s, int version) {
    if (version <= 0) version = kDemoVersion;
    std::string text = kDemoHeader + std::to_string(version) + "\n";
    // The text written and the text hashed are the same string, so the check fits its line
    // exactly.
    const auto setting = [&](std::string_view name, const std::string& value) {
        text.append(name).append(" ").append(value);
        // The first version had no checks.
        if (version >= 2) text += " " + settingCheck(name, value);
        text += "\n";
    };
    setting("pace", shortestDecimal(s.paceMicroseconds));
    setting("steps", shortestDecimal(s.stepBudget));
    setting("level", std::to_string(s.startLevel));
    // The empty case is tested first, because the optional may be read only when it holds a value.
    setting("sound", !s.soundOn ? "asked" : *s.soundOn ? "on" : "off");
    setting("credits", s.creditsSkipped ? "skipped" : "shown");
    return text;
}

// Adds to the end of text and leaves what is there, so lines can be gathered in one string.
void appendDemoLine(std::string& text, const DemoEvent& e) {
    const std::string call = std::to_string(e.call);
    switch (e.kind) {
        case DemoEvent::Kind::Clock:
            text += "clock " + call + " " + exactSeconds(e.seconds);
            // The count is left out when it is 1, so a clock line without one means a single read.
            if (e.reads != 1) text += " " + std::to_string(e.reads);
            break;
        case DemoEvent::Kind::TimeOfDay:
            // Each part is padded to two digits: 9 hours, 5 minutes, 3 seconds and 7 hundredths
            // give "09:05:03.07".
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
            text += "exit " + call + " " + exactSeconds(e.seconds) + " " + std::to_string(e.status);
            break;
        case DemoEvent::Kind::Check: {
            char digits[40];
            // Both digests keep their leading zeros, so the field widths are fixed: 16 and 8
            // digits, with two spaces and the end mark 27 bytes of the 40. The casts give the
            // types the format names, whatever uint64_t and uint32_t are on the platform.
            std::snprintf(digits, sizeof digits, " %016llx %08lx",
                          static_cast<unsigned long long>(e.checkpoint.screen),
                          static_cast<unsigned long>(e.checkpoint.state));
            text += "check " + call + digits;
            break;
        }
    }
    text += "\n";
}

std::string formatDemo(const Demo& demo) {
    std::string text = formatDemoHeader(demo.settings, demo.version);
    for (const DemoEvent& e : demo.events) appendDemoLine(text, e);
    return text;
}

}  // namespace vq
