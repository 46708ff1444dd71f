/*
 * Gathers what happened in a run and writes it as text for a reader or JSON for a program.
 * SummaryWatcher is told of screens, tries and keys as the run goes, and keeps one record a level,
 * the time of the first key and the last screen before the exit. runEnded() works out from these
 * how the run ended and copies them into a RunSummary, which summaryText() and summaryJson() then
 * format. The digest of the final screen is computed apart from the watcher.
 */
#include "app/cli/run_summary.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/printable_text.hpp"
#include "display/screen_image.hpp"
#include "formats/sha256.hpp"
#include "input/key_input.hpp"
#include "platform/number_text.hpp"

namespace vq {

namespace {

// The shortest text that reads back as the same double.
std::string number(double value) {
    return shortestDecimal(value);
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// An unset value means the settings leave the sound open, which is neither on nor off and gets a
// word of its own.
const char* soundWord(const std::optional<bool>& soundOn) {
    if (!soundOn) return "asked";
    return *soundOn ? "on" : "off";
}

// A JSON string that reads back as the very bytes of the text: '"' and '\\'
// escaped, control characters (C0, DEL, C1) as \u00XX, so that no byte can
// steer a terminal, and a byte that is not part of a whole UTF-8 character as
// the lone surrogate \udcXX, as Python's "surrogateescape" reads a file name's
// bytes: two names that differ give two strings.
std::string jsonString(std::string_view text) {
    std::string json = "\"";
    json.reserve(text.size() + 2);
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += static_cast<char>(byte);
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            printable_detail::appendEscape(json, "\\u", byte, 4);
            ++at;
        } else if (byte < 0x80) {
            json += static_cast<char>(byte);
            ++at;
        } else {
            uint32_t codePoint = 0;
            const size_t length = printable_detail::utf8Character(text.substr(at), codePoint);
            if (length == 0) {
                // Bytes here are 0x80 to 0xFF, so the result lies between 0xDC80 and 0xDCFF, among
                // the surrogates that no valid UTF-8 character can give. Only one byte is passed
                // over, so that a good character right after it is still found.
                printable_detail::appendEscape(json, "\\u", 0xDC00u | byte, 4);
                ++at;
            } else {
                // ASCII was dealt with above, so a code point up to 0x9F is a C1 control. U+0085
                // comes as the two bytes C2 85 and leaves as one escape, with at moved on by two.
                if (codePoint <= 0x9F)
                    printable_detail::appendEscape(json, "\\u", codePoint, 4);
                else
                    json.append(text.substr(at, length));
                at += length;
            }
        }
    }
    return json + "\"";
}

}  // namespace

namespace {

// The word goes into the JSON, where programs compare it, and the phrase into the text for a
// reader.
struct EndingNames {
    const char* word;
    const char* phrase;
};

// In the order of RunEnding.
constexpr EndingNames kEndingNames[] = {
    {"ending", "the ending reached"},
    {"last-life", "the last life lost"},
    {"esc", "Esc on a field"},
    {"quit", "Quit in the menu"},
    {"ctrl-break", "Ctrl+Break at a line entry"},
    {"stopped", "stopped from outside (the window closed, or the recording cut short)"},
    {"error", "a fatal error of the game"},
};

}  // namespace

// The value of the ending is the index of its row, so a new RunEnding needs a row at the same
// place in the table.
const char* endingWord(RunEnding ending) {
    return kEndingNames[static_cast<size_t>(ending)].word;
}

const char* endingPhrase(RunEnding ending) {
    return kEndingNames[static_cast<size_t>(ending)].phrase;
}

// Finds the level's record or appends an empty one, so levels stand in the order they were first
// met, not by number. The reference holds only until the next level is added, since the vector may
// then move its records.
LevelRecord& SummaryWatcher::record(const GameState& game) {
    const int level = static_cast<int>(game.level);
    for (LevelRecord& r : levels_)
        if (r.level == level) return r;
    levels_.push_back(LevelRecord{});
    levels_.back().level = level;
    return levels_.back();
}

void SummaryWatcher::screenStarts(Screen screen, const GameState& game) {
    // A run that starts past the credits is timed from its first key.
    if (screen != Screen::OpeningCredits) creditsOver_ = true;
    // A try is counted when its screen starts, so one cut short by a stop is counted even though
    // tryEnds() is never told of it.
    if (screen == Screen::PlayLevel) ++record(game).tries;
    if (screen == Screen::Exit) {
        // Exit is not kept as the last screen: runEnded() needs the one before it, which tells why
        // the run came to its exit.
        exited_ = true;
        return;
    }
    lastScreen_ = screen;
}

void SummaryWatcher::tryEnds(const GameState& game, TryEnd end, float stepsWalked) {
    LevelRecord& r = record(game);
    r.steps += stepsWalked;
    // A level won again keeps the time of its latest win, while steps and deaths add up over all
    // its tries.
    if (end == TryEnd::Won) r.wonAtSeconds = now_();
    if (end == TryEnd::Monster) ++r.monsterDeaths;
    if (end == TryEnd::Wolves) ++r.wolfDeaths;
    lastTry_ = end;
}

void SummaryWatcher::keyArrived() {
    // Keys pressed during the opening credits are passed over, and after the first one that counts
    // the time no longer changes.
    if (creditsOver_ && !firstKey_) firstKey_ = now_();
}

// The tests run from the strongest evidence to the weakest. A stop from outside comes first
// because the screen and status it leaves behind say nothing of how the game would have ended. An
// exit that fits none of the named cases is taken as the last life lost, so a new way to leave the
// game needs its own test above that.
void SummaryWatcher::runEnded(bool stopped, int status, RunSummary& summary) const {
    summary.status = status;
    if (stopped) {
        summary.ending = RunEnding::Stopped;
    } else if (status != 0) {
        summary.ending = RunEnding::Error;
    } else if (!exited_) {
        // Only a line entry's Ctrl+Break leaves the run loop from inside a screen.
        summary.ending = RunEnding::CtrlBreak;
    } else if (lastScreen_ == Screen::MainMenu) {
        summary.ending = RunEnding::Quit;
    } else if (lastScreen_ == Screen::Ending) {
        summary.ending = RunEnding::Ending;
    } else if (lastScreen_ == Screen::PlayLevel && lastTry_ == TryEnd::Esc) {
        summary.ending = RunEnding::Esc;
    } else {
        summary.ending = RunEnding::LastLife;
    }
    summary.levels = levels_;
    const double end = now_();
    summary.endSeconds = end;
    // Cleared first, so a summary used before does not keep an old time when this run had no key.
    summary.playSeconds.reset();
    summary.playTicks = 0;
    if (firstKey_) {
        summary.playSeconds = end - *firstKey_;
        // Counts the tick boundaries passed, not the length divided by a tick. A first key at 1.9
        // ticks and an end at 3.1 give 3 - 1 = 2, although only 1.2 ticks went by.
        summary.playTicks = static_cast<int64_t>(std::floor(end / kPauseTickSeconds)) -
                            static_cast<int64_t>(std::floor(*firstKey_ / kPauseTickSeconds));
    }
}

// Hashes the RGB bytes of the rendered screen, not a PNG file, so neither compression nor zoom can
// change the digest.
std::string screenDigest(const DisplayState& display) {
    RgbImage image;
    renderScreen(display, image);
    Sha256 hash;
    hash.add(image.rgb.data(), image.rgb.size());
    return hash.hex();
}

std::string summaryText(const RunSummary& s) {
    const std::string file = printableText(s.file);
    // An invalid demo gets this one line; all that follows may take the run's fields as filled in.
    if (!s.valid()) return file + ": not a valid demo: " + s.error + "\n";
    std::string text = file + ": a valid demo of version " + std::to_string(s.version) + "\n";
    // A run stopped from outside never ended with a status of its own.
    text += "  ended: " + std::string(endingPhrase(s.ending)) +
            (s.ending == RunEnding::Stopped ? "" : ", status " + std::to_string(s.status)) + "\n";
    text +=
        "  settings: level " + std::to_string(s.settings.startLevel) +
        (s.settings.startLevel == 0 ? (s.settings.creditsSkipped ? " (the credits skipped)"
                                                                 : " (from the opening credits)")
                                    : "") +
        ", steps " + number(s.settings.stepBudget) + ", sound " + soundWord(s.settings.soundOn) +
        ", pace " + number(s.settings.paceMicroseconds) + " us\n";
    for (const LevelRecord& r : s.levels) {
        text += "  level " + std::to_string(r.level) + ": " + counted(r.tries, "try", "tries") +
                ", " + counted(r.monsterDeaths, "death", "deaths") + " by the monster, " +
                std::to_string(r.wolfDeaths) + " by the wolves, " + number(r.steps) + " steps, " +
                (r.wonAtSeconds ? "won at " + fixed(*r.wonAtSeconds, 2) + " s" : "not won") + "\n";
    }
    // Ticks are shown only beside a time, since without a first key their 0 would look like a
    // measured value.
    if (s.playSeconds)
        text += "  time: " + fixed(*s.playSeconds, 2) + " s, " + std::to_string(s.playTicks) +
                " ticks, from the first key after the credits to the end\n";
    else
        text += "  time: no key after the credits\n";
    text += "  final screen: sha256 " + s.finalScreen + "\n";
    // Older demos cannot hold checkpoints, so the text says so and does not report 0 matched.
    if (s.version >= kDemoFirstCheckpointVersion)
        text += "  checkpoints: " + std::to_string(s.checkpoints) + " matched\n";
    else
        text += "  checkpoints: none (version " + std::to_string(s.version) + " has none)\n";
    return text;
}

// The keys are the same for each demo, valid or not, and what is not known is null, so a reader
// need not test whether a key is there.
std::string summaryJson(const RunSummary& s) {
    // The argument is built before valid() is asked, so even an invalid demo's ending must be a
    // row of the table.
    const auto orNull = [&](const std::string& value) { return s.valid() ? value : "null"; };
    std::string json = "{\"file\":" + jsonString(s.file);
    json += ",\"valid\":" + std::string(s.valid() ? "true" : "false");
    // The version has its own test because a demo can be invalid and still have told its version.
    json += ",\"version\":" + (s.version > 0 ? std::to_string(s.version) : "null");
    json += ",\"error\":" + (s.valid() ? "null" : jsonString(s.error));
    json += ",\"ending\":" + orNull("\"" + std::string(endingWord(s.ending)) + "\"");
    // A stopped run has no status of its own, so it gives null here, where the text leaves the
    // status out.
    json += ",\"status\":" + (s.valid() && s.ending != RunEnding::Stopped ? std::to_string(s.status)
                                                                          : std::string("null"));
    json += ",\"settings\":" +
            orNull("{\"level\":" + std::to_string(s.settings.startLevel) + ",\"steps\":" +
                   number(s.settings.stepBudget) + ",\"sound\":\"" + soundWord(s.settings.soundOn) +
                   "\",\"pace\":" + number(s.settings.paceMicroseconds) + ",\"credits\":\"" +
                   (s.settings.creditsSkipped ? "skipped" : "shown") + "\"}");
    std::string levels = "[";
    for (const LevelRecord& r : s.levels) {
        // A size above 1 means that more than the opening bracket is there, so the comma comes
        // before every level but the first.
        if (levels.size() > 1) levels += ",";
        levels +=
            "{\"level\":" + std::to_string(r.level) + ",\"tries\":" + std::to_string(r.tries) +
            ",\"monsterDeaths\":" + std::to_string(r.monsterDeaths) +
            ",\"wolfDeaths\":" + std::to_string(r.wolfDeaths) + ",\"steps\":" + number(r.steps) +
            ",\"wonAtSeconds\":" + (r.wonAtSeconds ? number(*r.wonAtSeconds) : "null") + "}";
    }
    json += ",\"levels\":" + orNull(levels + "]");
    // Null for an invalid demo and also for a valid one that had no key after the credits;
    // playTicks follows the same test, so the two are null together.
    json += ",\"playSeconds\":" +
            (s.valid() && s.playSeconds ? number(*s.playSeconds) : std::string("null"));
    json += ",\"playTicks\":" +
            (s.valid() && s.playSeconds ? std::to_string(s.playTicks) : std::string("null"));
    json += ",\"endSeconds\":" + orNull(number(s.endSeconds));
    json += ",\"finalScreen\":" + orNull("\"sha256:" + s.finalScreen + "\"");
    json += ",\"checkpoints\":" + orNull(std::to_string(s.checkpoints));
    return json + "}\n";
}

}  // namespace vq
