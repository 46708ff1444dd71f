#include "app/cli/window_settings.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/printable_text.hpp"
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
    if (const char* appData = std::getenv("APPDATA"); appData && *appData) folder = appData;
#else
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && fs::path(config).is_absolute())
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = fs::path(home) / ".config";
#endif
    if (folder.empty()) return "";
    return (folder / "vardenquest" / "settings").string();
}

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

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

std::string formatWindowSettings(const WindowSettings& s) {
    std::string text = "# Vardenquest's window as it last closed; written by the game.\n";
    if (s.place.width > 0)
        text +=
            "size " + std::to_string(s.place.width) + " " + std::to_string(s.place.height) + "\n";
    if (s.place.positioned)
        text += "position " + std::to_string(s.place.x) + " " + std::to_string(s.place.y) + "\n";
    text += std::string("fullscreen ") + yesNo(s.fullscreen) + "\n";
    text += "scale " + std::to_string(s.scale) + "\n";
    text +=
        std::string("speaker ") + (s.voice.speaker == SpeakerSound::Raw ? "raw" : "soft") + "\n";
    text += "volume " + std::to_string(s.voice.volume) + "\n";
    text += std::string("mute ") + yesNo(s.voice.mute) + "\n";
    text += std::string("skip-credits ") + yesNo(s.skipCredits) + "\n";
    text += "end\n";
    return text;
}

bool parseWindowSettings(std::string_view text, WindowSettings& settings, std::string& error) {
    WindowSettings s;
    std::set<std::string_view> seen;
    int lineNumber = 0;
    bool ended = false;
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    if (text.size() > kMostBytes) return fail("the file is too large to be one the game wrote");
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                return fail("not text");
        if (line.empty() || line.front() == '#') continue;
        if (ended) return fail("something follows the end");
        const std::vector<std::string_view> w = wordsOf(line);
        if (w.empty()) continue;
        const std::string_view key = w[0];
        if (key == "end" && w.size() == 1) {
            ended = true;
            continue;
        }
        if (!seen.insert(key).second) return fail("\"" + quotedInput(key) + "\" is given twice");
        const bool one = w.size() == 2, two = w.size() == 3;
        bool ok = false;
        if (key == "size") {
            ok = two && parseInt(w[1], 320, 16384, s.place.width) &&
                 parseInt(w[2], 240, 16384, s.place.height);
        } else if (key == "position") {
            ok = two && parseInt(w[1], -32768, 32767, s.place.x) &&
                 parseInt(w[2], -32768, 32767, s.place.y);
            s.place.positioned = ok;
        } else if (key == "fullscreen") {
            ok = one && parseYesNo(w[1], s.fullscreen);
        } else if (key == "scale") {
            ok = one && parseInt(w[1], 0, 8, s.scale);
        } else if (key == "speaker") {
            ok = one && (w[1] == "soft" || w[1] == "raw");
            if (ok) s.voice.speaker = w[1] == "raw" ? SpeakerSound::Raw : SpeakerSound::Soft;
        } else if (key == "volume") {
            ok = one && parseInt(w[1], 0, 100, s.voice.volume);
        } else if (key == "mute") {
            ok = one && parseYesNo(w[1], s.voice.mute);
        } else if (key == "skip-credits") {
            ok = one && parseYesNo(w[1], s.skipCredits);
        } else {
            return fail("unknown entry \"" + quotedInput(key) + "\"");
        }
        if (!ok)
            return fail("a bad value for " + std::string(key) + ": \"" + quotedInput(line) + "\"");
    }
    if (!ended) return fail("the file is cut short (no end line)");
    settings = s;
    return true;
}

RememberedWindow::RememberedWindow(bool used) {
    if (!used) return;
    path_ = settingsPath();
    if (path_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // a first run: nothing to say
    std::string text, error;
    if (!readWholeFile(path_, text, error) || !parseWindowSettings(text, settings_, error)) {
        settings_ = WindowSettings();
        std::fprintf(stderr,
                     "vardenquest: the window settings are not used (%s; %s): the defaults are\n",
                     printableText(path_).c_str(), printableText(error).c_str());
    }
}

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
    window.closing = [this](const WindowPlace& windowed, bool fullscreen) {
        closed_ = true;
        closedPlace_ = windowed;
        closedFullscreen_ = fullscreen;
    };
    // Told after closing; the run's scale and sound are those of the options the
    // run started with.
    window.sessionEnding = [this, &window] { save(window); };
}

void RememberedWindow::save(const WindowOptions& window) {
    if (path_.empty() || !closed_) return;
    WindowSettings s = settings_;  // --skip-credits stays as the file has it
    s.place = closedPlace_;
    s.fullscreen = closedFullscreen_;
    s.scale = window.scale;
    s.voice = window.voice;
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    if (ec) {
        error = "cannot make " + std::filesystem::path(path_).parent_path().string() + ": " +
                ec.message();
    } else if (writeWholeFile(path_, formatWindowSettings(s), error)) {
        return;
    }
    std::fprintf(stderr, "vardenquest: the window settings are not kept: %s\n",
                 printableText(error).c_str());
}

}  // namespace vq
