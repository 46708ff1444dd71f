/*
 * Carries the window's state from one run to the next in a small text file, one entry to a line
 * and an end line last. Constructing a RememberedWindow reads and parses the file, apply passes
 * the values to the run and installs the closing callback, and that callback notes how the window
 * closed and calls save. Notes and unknown entries travel along in keptLines_ and are written back
 * by formatWindowSettings. An empty path_ turns apply and save into no-ops; damaged_ makes save
 * put the old file aside first.
 */
#include "app/cli/window_settings.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include "base/printable_text.hpp"
#include "formats/file_path.hpp"
#include "formats/input_file.hpp"
#include "formats/output_file.hpp"

namespace vq {

namespace {

// A settings file larger than this is not one the game wrote.
constexpr std::size_t kMostBytes = 4096;

// $XDG_CONFIG_HOME or ~/.config; on Windows the roaming application data.
std::string settingsPath() {
    namespace fs = std::filesystem;
    fs::path folder;
#if defined(_WIN32)
    if (const std::string appData = environmentText("APPDATA"); !appData.empty())
        folder = pathOfUtf8(appData);
#else
    const std::string config = environmentText("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is passed over for HOME; a relative one would make the
    // file's place depend on the current directory.
    if (pathOfUtf8(config).is_absolute())
        folder = pathOfUtf8(config);
    else if (const std::string home = environmentText("HOME"); !home.empty())
        folder = pathOfUtf8(home) / ".config";
#endif
    if (folder.empty()) return "";
    return utf8OfPath(folder / "vardenquest" / "settings");
}

// Takes the whole text or nothing: from_chars stops at the first character it cannot use, so "12x"
// leaves r.ptr short of the end and is refused, as is an empty word. value changes only on
// success, so a caller's default survives.
bool parseInt(std::string_view text, int low, int high, int& value) {
    int read = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), read);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || read < low || read > high)
        return false;
    value = read;
    return true;
}

bool parseYesNo(std::string_view text, bool& value) {
    if (text != "yes" && text != "no") return false;
    value = text == "yes";
    return true;
}

// Splits at spaces only, a run of them counting as one: "size  640 480" gives size, 640 and 480.
// The words are views and live no longer than the line's text.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // After the last word find gives npos, which min brings down to the line's end.
        const size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

// The first line of the file the game writes; any version's begins alike, and
// is not kept as a note of the player's.
constexpr std::string_view kHeadingStart = "# Vardenquest's window";
// Has to begin with kHeadingStart: otherwise the reader would keep the heading as a note, and each
// save would add one more.
constexpr std::string_view kHeading =
    "# Vardenquest's window as it last closed; written by the game.";

// Saved as UTF-8 by an editor that marks it so.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whole UTF-8 characters, none of them a control.
bool isText(std::string_view line) {
    while (!line.empty()) {
        const auto lead = static_cast<unsigned char>(line[0]);
        std::size_t length = 1;
        if (lead >= 0x80) {
            std::uint32_t codePoint = 0;
            length = printable_detail::utf8Character(line, codePoint);
            // U+0080 to U+009F are controls too. A length of 0 has to stop here, since removing
            // nothing from the line would loop for ever.
            if (length == 0 || (codePoint >= 0x80 && codePoint < 0xa0)) return false;
        } else if (lead < 0x20 || lead == 0x7f) {
            return false;
        }
        line.remove_prefix(length);
    }
    return true;
}

// The keys readEntry knows. One added here without a branch there would fall through to its last
// line and be read as skip-credits.
constexpr std::string_view kEntries[] = {"size",    "position", "maximised", "fullscreen",  "scale",
                                         "speaker", "volume",   "mute",      "skip-credits"};

bool isKnownEntry(std::string_view key) {
    return std::find(std::begin(kEntries), std::end(kEntries), key) != std::end(kEntries);
}

// Reads one known entry's value into s; false when it is not one.
bool readEntry(const std::vector<std::string_view>& w, WindowSettings& s) {
    const std::string_view key = w[0];
    const bool one = w.size() == 2, two = w.size() == 3;
    if (key == "size") {
        // Both numbers go into a copy first, so "size 800 10" changes nothing: 10 is below 240,
        // and the width 800 must not be taken without its height.
        WindowPlace place = s.place;
        if (!two || !parseInt(w[1], 320, 16384, place.width) ||
            !parseInt(w[2], 240, 16384, place.height))
            return false;
        s.place.width = place.width;
        s.place.height = place.height;
        return true;
    }
    if (key == "position") {
        int x = 0, y = 0;
        if (!two || !parseInt(w[1], -32768, 32767, x) || !parseInt(w[2], -32768, 32767, y))
            return false;
        s.place.x = x;
        s.place.y = y;
        s.place.positioned = true;
        return true;
    }
    if (key == "maximised") return one && parseYesNo(w[1], s.place.maximized);
    if (key == "fullscreen") return one && parseYesNo(w[1], s.fullscreen);
    if (key == "scale") return one && parseInt(w[1], 0, 8, s.scale);
    if (key == "speaker") {
        if (!one || (w[1] != "soft" && w[1] != "raw")) return false;
        s.voice.speaker = w[1] == "raw" ? SpeakerSound::Raw : SpeakerSound::Soft;
        return true;
    }
    if (key == "volume") return one && parseInt(w[1], 0, 100, s.voice.volume);
    if (key == "mute") return one && parseYesNo(w[1], s.voice.mute);
    return one && parseYesNo(w[1], s.skipCredits);  // skip-credits
}

}  // namespace

// A size or position that is not set is left out; a width of 0 would be refused on reading, where
// the lowest is 320.
std::string formatWindowSettings(const WindowSettings& s,
                                 const std::vector<std::string>& keptLines) {
    std::string text = std::string(kHeading) + "\n";
    if (s.place.width > 0)
        text +=
            "size " + std::to_string(s.place.width) + " " + std::to_string(s.place.height) + "\n";
    if (s.place.positioned)
        text += "position " + std::to_string(s.place.x) + " " + std::to_string(s.place.y) + "\n";
    text += std::string("maximised ") + yesNo(s.place.maximized) + "\n";
    text += std::string("fullscreen ") + yesNo(s.fullscreen) + "\n";
    text += "scale " + std::to_string(s.scale) + "\n";
    text +=
        std::string("speaker ") + (s.voice.speaker == SpeakerSound::Raw ? "raw" : "soft") + "\n";
    text += "volume " + std::to_string(s.voice.volume) + "\n";
    text += std::string("mute ") + yesNo(s.voice.mute) + "\n";
    text += std::string("skip-credits ") + yesNo(s.skipCredits) + "\n";
    // Kept lines have to stand before the end line: an unknown entry after it makes the whole file
    // unusable at the next read.
    for (const std::string& line : keptLines) text += line + "\n";
    text += "end\n";
    return text;
}

// Goes line by line, putting known entries into file.settings. A fault in one line is noted and
// passed over; a fault of the whole file returns through unusable, whose fresh SettingsFile drops
// the settings and kept lines read so far.
SettingsFile readWindowSettings(std::string_view text) {
    SettingsFile file;
    WindowSettings& s = file.settings;
    std::set<std::string_view> seen;
    int lineNumber = 0;
    bool ended = false;
    const auto fault = [&](const std::string& why) {
        if (file.fault.empty()) file.fault = "line " + std::to_string(lineNumber) + ": " + why;
    };
    const auto unusable = [&](const std::string& why) {
        fault(why);
        SettingsFile none;
        none.fault = file.fault;  // the first fault, which may be a line's before it
        none.unusable = true;
        return none;
    };
    if (text.size() > kMostBytes) return unusable("the file is too large to be one the game wrote");
    // Left in place, the mark would hide the start of the heading, which would then be kept as an
    // unknown entry.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        // Lines may end in CR LF; the CR would otherwise fail isText as a control.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!isText(line)) {
            fault("not text");
            continue;
        }
        const std::vector<std::string_view> w = wordsOf(line);
        if (w.empty() || line.starts_with(kHeadingStart)) continue;
        // Tested before ended, so a note below the end line does no harm; the next save writes it
        // above.
        if (w[0].starts_with('#')) {
            file.keptLines.emplace_back(line);  // the player's own note
            continue;
        }
        if (ended) return unusable("something follows the end");
        const std::string_view key = w[0];
        if (key == "end" && w.size() == 1) {
            ended = true;
            continue;
        }
        if (!isKnownEntry(key)) {
            file.keptLines.emplace_back(line);  // another version's, kept for it
            continue;
        }
        // The key is marked before its value is read, so the first entry counts, even with a bad
        // value: after "volume 30", a "volume 80" is only reported and 30 stays.
        if (!seen.insert(key).second) {
            fault("\"" + quotedInput(key) + "\" is given twice");
            continue;
        }
        if (!readEntry(w, s))
            fault("a bad value for " + std::string(key) + ": \"" + quotedInput(line) + "\"");
    }
    if (!ended) return unusable("the file is cut short (no end line)");
    return file;
}

RememberedWindow::RememberedWindow(bool used) {
    if (!used) return;
    path_ = settingsPath();
    if (path_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(pathOfUtf8(path_), ec)) return;  // a first run: nothing to say
    std::string text, error;
    SettingsFile file;
    const bool read = readWholeFile(path_, text, error);
    if (read) {
        file = readWindowSettings(text);
        error = file.fault;
    } else {
        // damagedBytes_ stays empty in this case, which tells keepDamagedFile to move the file
        // instead of writing its bytes.
        file.unusable = true;
    }
    settings_ = file.settings;
    keptLines_ = std::move(file.keptLines);
    if (error.empty()) return;
    damaged_ = true;
    // Held until the window closes, so the .bad copy is the file as read here, even if it changes
    // on disk meanwhile. The parsed file has strings of its own, so moving text takes nothing from
    // it.
    if (read) damagedBytes_ = std::move(text);
    std::fprintf(stderr,
                 "vardenquest: the window settings are damaged (%s; %s): %s, and the file is "
                 "kept as %s.bad when the window closes\n",
                 printableText(path_).c_str(), printableText(error).c_str(),
                 file.unusable ? "the defaults are used" : "the rest is used",
                 printableText(utf8OfPath(pathOfUtf8(path_).filename())).c_str());
}

// Both this object and window must stay where they are until the window has closed, since the
// closing callback refers to them. choices may be null.
void RememberedWindow::apply(const std::set<std::string>& given, WindowOptions& window,
                             PlayerChoices* choices) {
    if (path_.empty()) return;
    const auto notGiven = [&](const char* option) { return given.count(option) == 0; };
    if (notGiven("--scale")) {
        window.scale = settings_.scale;
        window.place = settings_.place;  // the window as it was left wins over its scale
    }
    if (notGiven("--fullscreen")) window.fullscreen = settings_.fullscreen;
    if (notGiven("--speaker")) window.voice.speaker = settings_.voice.speaker;
    if (notGiven("--volume")) window.voice.volume = settings_.voice.volume;
    if (notGiven("--mute")) window.voice.mute = settings_.voice.mute;
    if (choices && notGiven("--skip-credits")) choices->skipCredits = settings_.skipCredits;
    // Written as the window closes, before it is taken down: a teardown that
    // cannot finish (the display gone at the same moment) loses nothing. The
    // run's scale and sound are those of the options the run started with.
    window.closing = [this, &window](const WindowPlace& windowed, bool fullscreen) {
        closed_ = true;
        closedPlace_ = windowed;
        closedFullscreen_ = fullscreen;
        save(window);
    };
}

bool RememberedWindow::keepDamagedFile(std::string& error) {
    const std::string kept = path_ + ".bad";
    if (damagedBytes_) return writeWholeFile(kept, *damagedBytes_, error);
    // Not read at all: the file itself is moved aside, as it is.
    std::error_code ec;
    std::filesystem::rename(pathOfUtf8(path_), pathOfUtf8(kept), ec);
    // A file that has gone meanwhile leaves nothing to keep, so the new one may be written.
    if (!ec || ec == std::errc::no_such_file_or_directory) return true;
    error = "cannot keep " + path_ + " as " + kept + ": " + ec.message();
    return false;
}

void RememberedWindow::save(const WindowOptions& window) {
    // Until the callback has run, closedPlace_ is only a default and would overwrite the
    // remembered place.
    if (path_.empty() || !closed_) return;
    WindowSettings s = settings_;  // --skip-credits stays as the file has it
    s.place = closedPlace_;
    s.fullscreen = closedFullscreen_;
    s.scale = window.scale;
    s.voice = window.voice;
    std::string error;
    std::error_code ec;
    // The order matters: make the folder, put a damaged file aside, and only then replace path_. A
    // step that fails stops those after it, and its error goes into the warning below.
    const std::filesystem::path folder = pathOfUtf8(path_).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + utf8OfPath(folder) + ": " + ec.message();
    } else if (damaged_ && !keepDamagedFile(error)) {
        // The damaged file stays as it is, never replaced unkept.
    } else if (writeWholeFile(path_, formatWindowSettings(s, keptLines_), error)) {
        // Were damaged_ still set, a second save could move this new file over the .bad one. After
        // a failure it stays set, so a later save tries again.
        damaged_ = false;
        damagedBytes_.reset();
        return;
    }
    std::fprintf(stderr, "vardenquest: the window settings are not kept: %s\n",
                 printableText(error).c_str());
}

}  // namespace vq
