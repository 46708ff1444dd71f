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

namespace {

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

}  // namespace

std::string formatDemo(const Demo& demo) {
    const DemoSettings& s = demo.settings;
    std::string text = kDemoHeader + std::to_string(kDemoVersion) + "\n";
    text += "pace " + shortestDecimal(s.paceMicroseconds) + "\n";
    text += "steps " + shortestDecimal(s.stepBudget) + "\n";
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

}  // namespace vq
