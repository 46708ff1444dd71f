#include "app/cli/command_line.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "app/cli/demo_runs.hpp"
#include "app/cli/picture_icon.hpp"
#include "app/cli/picture_tools.hpp"
#include "app/cli/run_files.hpp"
#include "app/cli/run_window.hpp"
#include "app/cli/sound_options.hpp"
#include "app/cli/tune_command.hpp"
#include "app/cli/verify_command.hpp"
#include "app/cli/window_settings.hpp"
#include "app/player_choices.hpp"
#include "app/run_game.hpp"
#include "base/printable_text.hpp"
#include "formats/file_system.hpp"
#include "formats/golden_image.hpp"
#include "formats/input_file.hpp"
#include "formats/output_file.hpp"
#include "game/machine.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/stop_signal.hpp"
#include "platform/time_of_day.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

namespace {

struct Options {
    bool headless = false;
    std::string scriptPath;
    std::string recordPath;
    std::string replayPath;
    double shotEverySeconds = 0;
    std::string choiceOption;  // the first option given that a demo being replayed settles
    std::string outputFolder = ".";
    bool outputFolderGiven = false;
    double paceMicroseconds = 40.0;
    PlayerChoices choices;
    SoundOptions sound;
    WindowOptions window;
    bool replayExit = false;
    bool noSettings = false;     // the settings file neither read nor written
    std::string windowOption;    // the first option given that only a window has
    std::string headlessOption;  // the first option given that only a headless run has
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "vardenquest: %s\nTry 'vardenquest --help' for more information.\n",
                 printableText(message).c_str());
    return 2;
}

void printHelp() {
    std::printf(
        "Usage: vardenquest [OPTION]...\n"
        "       vardenquest draw|picture ...   (see vardenquest draw --help)\n"
        "       vardenquest tune ...           (see vardenquest tune --help)\n"
        "       vardenquest verify FILE...     (see vardenquest verify --help)\n"
        "Play Vardenquest, in a window unless --headless is given.\n"
        "\n"
        "In the window and headless:\n"
        "  --level N                 start at level N (1-5) with 5 lives, past the opening\n"
        "  --steps B                 the difficulty: steps for each try at a level\n"
        "                            (1-255, fractions allowed; default 185)\n"
        "  --sound on|off            answer the sound question in advance (it is not asked)\n"
        "  --skip-credits            start at the sound question, as after the credits\n"
        "  --pace MICROSECONDS       length of one count of a busy pause (default 40)\n"
        "  --record FILE             write the run as a demo: its keys and clock readings\n"
        "  --replay FILE             play a demo back (in the window at its own pace)\n"
        "%s"
        "\n"
        "In the window only:\n"
        "  --scale N                 a window of N x 640 by N x 480 pixels (1 to 8;\n"
        "                            default about 1280 x 960, fitted to the desktop)\n"
        "  --integer-scale           whole blocks of pixels for every screen pixel\n"
        "  --fullscreen              start in desktop fullscreen (Alt+Enter toggles)\n"
        "  --smooth                  soften the pixels (nearest, then linear scaling)\n"
        "  --mute-unfocused          no sound while the window is out of focus\n"
        "  --frame-stats             on exit, tell frames shown and key-to-screen time\n"
        "  --clock HH:MM:SS.cc       fix the time of day, which decides the fields\n"
        "  --no-settings             start from the defaults, and keep nothing at close\n"
        "  --replay-exit             close a replay's window when its demo ends (by\n"
        "                            default the last frame stays until a key or close)\n"
        "  In the window, Ctrl+F5 saves a screenshot (the folder is named on stderr).\n"
        "\n"
        "Headless only:\n"
        "  --headless --script FILE  run against a script of keys, waits and checks\n"
        "  --out DIR                 where a headless run writes its shots (default .)\n"
        "  --shot-every SECONDS      a replay shoots every-K.png every SECONDS of the run\n"
        "%s"
        "\n"
        "  --help                    show this help and exit\n"
        "  --version                 show the version and exit\n",
        soundVoiceHelp(), soundFilesHelp());
}

void printVersion() {
    std::printf("vardenquest %s\n", VQ_VERSION);
}

bool parseNumber(const std::string& text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

// A run that would write over one of its own files stops before it starts, in one line.
int refused(const std::string& problem) {
    std::fprintf(stderr, "vardenquest: %s\n", printableText(problem).c_str());
    return 2;
}

// The files the options name.
RunFiles namedFilesOf(const Options& options) {
    RunFiles files;
    files.input("--script", options.scriptPath);
    files.input("--replay", options.replayPath);
    files.output("--record", options.recordPath);
    files.output("--tone-log", options.sound.toneLogPath);
    files.output("--wav", options.sound.wavPath);
    return files;
}

// Adds the files a script's shot and match lines read and write.
void addScriptFiles(RunFiles& files, const Script& script, const std::string& outputFolder,
                    const std::string& scriptFolder) {
    namespace fs = std::filesystem;
    const bool rewriting = rewritingGoldens();
    for (const ScriptCommand& c : script.commands) {
        const std::string where = "script line " + std::to_string(c.line);
        if (c.kind == ScriptCommand::Kind::Shot) {
            const fs::path base = fs::path(outputFolder) / c.text;
            files.output("shot " + c.text, base.string() + ".png", where);
            files.output("shot " + c.text, base.string() + ".txt", where);
        } else if (c.kind == ScriptCommand::Kind::Match) {
            const std::string golden =
                (fs::path(scriptFolder) / c.text).lexically_normal().string();
            if (rewriting) {
                files.output("match", golden, where);
            } else {
                files.input("match", golden, where);
                files.output("match", actualImagePath(golden), where);
            }
        }
    }
}

int runHeadless(const Options& options, RunFiles files) {
    std::string text, error;
    if (!readWholeFile(options.scriptPath, text, error)) {
        std::fprintf(stderr, "vardenquest: %s\n", printableText(error).c_str());
        return 2;
    }
    auto script = parseScript(text, error);
    text = std::string();
    if (!script) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::string scriptFolder = std::filesystem::path(options.scriptPath).parent_path().string();
    if (scriptFolder.empty()) scriptFolder = ".";
    addScriptFiles(files, *script, options.outputFolder, scriptFolder);
    if (const std::string problem = files.problem(); !problem.empty()) return refused(problem);
    HeadlessHost host(std::move(*script), options.outputFolder, scriptFolder);
    DemoRecording demo(host, options.recordPath, options.paceMicroseconds, options.choices);
    if (demo.recording())
        host.setShotListener([&](const std::string& name) { demo.noteShot(name); });
    ToneRecording recording;
    int status = 0;
    {
        Machine machine(demo.host());
        machine.settings.busyPauseMicroseconds = options.paceMicroseconds;
        if (options.sound.wantsRecording()) machine.tones.record(&recording);
        try {
            GameState game;
            const Screen first = firstScreen(game, options.choices);
            const int gameStatus = runGame(machine, game, first, options.choices);
            demo.gameEnded(gameStatus);
            status = host.finish(gameStatus);
        } catch (const HeadlessStop& stop) {
            if (!stop.message.empty()) std::fprintf(stderr, "%s\n", stop.message.c_str());
            status = stop.status;
        } catch (const StopRequested& stop) {
            status = stopExitStatus(stop.signal);
        }
        machine.tones.record(nullptr);
    }
    if (const std::string failure = host.shotFailureUntold(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        if (status == 0) status = 2;
    }
    if (!demo.write() && status == 0) status = 1;
    if (!writeSoundFiles(options.sound, recording, host.seconds(), error)) {
        std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
        return status != 0 ? status : 1;
    }
    return status;
}

ReplayRequest replayRequestOf(const Options& options, const RunFiles& files) {
    ReplayRequest r;
    r.files = files;
    r.demoPath = options.replayPath;
    r.headless = options.headless;
    r.outputFolder = options.outputFolder;
    r.shotEverySeconds = options.shotEverySeconds;
    r.sound = options.sound;
    r.window = options.window;
    r.exitAtEnd = options.replayExit;
    return r;
}

// --option=value is the same as --option value.
std::vector<std::string> withValuesSplit(const std::vector<std::string>& args) {
    std::vector<std::string> split;
    for (const std::string& a : args) {
        const size_t equals = a.find('=');
        if (a.rfind("--", 0) == 0 && equals != std::string::npos) {
            split.push_back(a.substr(0, equals));
            split.push_back(a.substr(equals + 1));
        } else {
            split.push_back(a);
        }
    }
    return split;
}

int runGameOptions(const std::vector<std::string>& args);

}  // namespace

int runCommandLine(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "draw") return runDrawTool({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "picture")
        return runPictureTool({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "tune") return runTuneCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "verify")
        return runVerifyCommand({args.begin() + 1, args.end()});
    return runGameOptions(withValuesSplit(args));
}

namespace {

// The folder a headless run writes its shots into must be one, or one it can
// make. One named on the command line is tried too, by making a file in it or in
// the nearest folder that stands on the way.
std::string outputFolderProblem(const std::string& folder, bool given) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::absolute(folder, ec);
    if (fs::exists(path, ec)) {
        if (!fs::is_directory(path, ec)) return "--out " + folder + " is not a folder";
        if (!given) return "";
        const std::string why = folderWriteProblem(path.string());
        return why.empty() ? "" : "--out " + folder + " cannot be written: " + why;
    }
    while (path.has_parent_path() && path != path.parent_path() && !fs::exists(path, ec))
        path = path.parent_path();
    if (fs::exists(path, ec) && !fs::is_directory(path, ec))
        return "--out " + folder + " cannot be made: " + path.string() + " is not a folder";
    if (!given) return "";
    const std::string why = folderWriteProblem(path.string());
    return why.empty() ? "" : "--out " + folder + " cannot be made: " + why;
}

// A file the run writes at its end is checked before it starts, by making a file
// beside it, so that a session played in the window is not lost to a folder
// that cannot take it.
std::string outputFileProblem(const std::string& option, const std::string& file) {
    namespace fs = std::filesystem;
    if (file.empty()) return "";
    switch (pathKindOf(file)) {
        case PathKind::StandardStream:
            return "";
        case PathKind::Folder:
            return option + " " + file + " is a folder";
        case PathKind::Special:
            return option + " " + file + " is a pipe or a device, not a file";
        case PathKind::RegularFile:
        case PathKind::Missing:
            break;
    }
    std::error_code ec;
    const fs::path folder = fs::absolute(file, ec).parent_path();
    if (!fs::is_directory(folder, ec))
        return option + " " + file + " cannot be written: " + folder.string() + " is not a folder";
    const std::string why = folderWriteProblem(folder.string());
    return why.empty() ? "" : option + " " + file + " cannot be written: " + why;
}

// The temporaries a killed run left where this one writes.
void removeLeftoversBeside(const Options& options) {
    namespace fs = std::filesystem;
    std::set<std::string> folders;
    if (options.headless) folders.insert(options.outputFolder);
    for (const std::string& file :
         {options.recordPath, options.sound.toneLogPath, options.sound.wavPath})
        if (!file.empty()) folders.insert(fs::path(file).parent_path().string());
    for (const std::string& folder : folders) removeStaleTemporaries(folder);
}

int runGameOptions(const std::vector<std::string>& args) {
    Options options;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A second value would silently win over the first.
        if (a.rfind("--", 0) == 0 && !given.insert(a).second)
            return usageError(a + " is given twice");
        if ((a == "--help" || a == "--version") && args.size() > 1)
            return usageError(a + " takes no other argument");
        std::string soundError;
        const OptionResult sound = parseSoundOption(args, i, options.sound, soundError);
        if (sound == OptionResult::Bad) return usageError(soundError);
        if (sound == OptionResult::Taken) continue;
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto headlessOnly = [&] {
            if (options.headlessOption.empty()) options.headlessOption = a;
        };
        auto settledByDemo = [&] {
            if (options.choiceOption.empty()) options.choiceOption = a;
        };
        auto windowFlag = [&](bool& flag) {
            flag = true;
            if (options.windowOption.empty()) options.windowOption = a;
        };
        if (a == "--help") {
            printHelp();
            return 0;
        } else if (a == "--version") {
            printVersion();
            return 0;
        } else if (a == "--scale") {
            std::string text;
            double scale = 0;
            if (!value(text) || !parseNumber(text, scale) || scale < 1 || scale > 8 ||
                scale != std::floor(scale))
                return usageError("--scale needs a whole number from 1 to 8");
            options.window.scale = static_cast<int>(scale);
            if (options.windowOption.empty()) options.windowOption = a;
        } else if (a == "--integer-scale") {
            windowFlag(options.window.integerScale);
        } else if (a == "--fullscreen") {
            windowFlag(options.window.fullscreen);
        } else if (a == "--smooth") {
            windowFlag(options.window.smooth);
        } else if (a == "--mute-unfocused") {
            windowFlag(options.window.muteWhenUnfocused);
        } else if (a == "--clock") {
            settledByDemo();
            std::string text;
            double clock = 0;
            if (!value(text) || !parseTimeOfDay(text, clock))
                return usageError("--clock needs a time of day HH:MM:SS.cc, such as 10:00:00.00");
            options.window.fixedClock = clock;
            if (options.windowOption.empty()) options.windowOption = a;
        } else if (a == "--no-settings") {
            windowFlag(options.noSettings);
        } else if (a == "--replay-exit") {
            windowFlag(options.replayExit);
        } else if (a == "--frame-stats") {
            windowFlag(options.window.frameStats);
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--script") {
            if (!value(options.scriptPath) || options.scriptPath.empty())
                return usageError("--script needs a file");
        } else if (a == "--record") {
            if (!value(options.recordPath) || options.recordPath.empty())
                return usageError("--record needs a file");
        } else if (a == "--replay") {
            if (!value(options.replayPath) || options.replayPath.empty())
                return usageError("--replay needs a demo file");
        } else if (a == "--shot-every") {
            std::string text;
            if (!value(text) || !parseNumber(text, options.shotEverySeconds) ||
                options.shotEverySeconds < kLeastShotInterval ||
                options.shotEverySeconds > kDemoMaxSeconds)
                return usageError("--shot-every needs seconds from 0.001 to 4294967296");
            headlessOnly();
        } else if (a == "--out") {
            if (!value(options.outputFolder) || options.outputFolder.empty())
                return usageError("--out needs a folder");
            options.outputFolderGiven = true;
            headlessOnly();
        } else if (a == "--pace") {
            settledByDemo();
            std::string text;
            if (!value(text) || !parseNumber(text, options.paceMicroseconds) ||
                options.paceMicroseconds < 0 || options.paceMicroseconds > 1e6)
                return usageError("--pace needs a number of microseconds from 0 to 1000000");
        } else if (a == "--level") {
            settledByDemo();
            std::string text;
            double level = 0;
            if (!value(text) || !parseNumber(text, level) || level < 1 || level > 5 ||
                level != static_cast<int>(level))
                return usageError("--level needs a level from 1 to 5");
            options.choices.startLevel = static_cast<int>(level);
        } else if (a == "--steps") {
            settledByDemo();
            std::string text;
            double steps = 0;
            if (!value(text) || !parseNumber(text, steps) || steps < 1 || steps > 255)
                return usageError("--steps needs a number from 1 to 255");
            options.choices.stepBudget = static_cast<float>(steps);
        } else if (a == "--skip-credits") {
            settledByDemo();
            options.choices.skipCredits = true;
        } else if (a == "--sound") {
            settledByDemo();
            std::string text;
            if (!value(text) || (text != "on" && text != "off"))
                return usageError("--sound needs on or off");
            options.choices.soundOn = text == "on";
        } else {
            return usageError("unknown option '" + quotedInput(a) + "'");
        }
    }
    if (!options.replayPath.empty()) {
        if (!options.choiceOption.empty())
            return usageError(options.choiceOption + " is set by the demo being replayed");
        if (!options.recordPath.empty()) return usageError("--record cannot go with --replay");
        if (!options.scriptPath.empty()) return usageError("--replay takes no --script");
    } else if (options.shotEverySeconds > 0) {
        return usageError("--shot-every needs --replay");
    } else if (options.replayExit) {
        return usageError("--replay-exit needs --replay");
    }
    for (const auto& [option, file] : {std::pair{"--record", options.recordPath},
                                       std::pair{"--tone-log", options.sound.toneLogPath},
                                       std::pair{"--wav", options.sound.wavPath}})
        if (const std::string problem = outputFileProblem(option, file); !problem.empty())
            return usageError(problem);
    RunFiles files = namedFilesOf(options);
    if (const std::string problem = files.problem(); !problem.empty()) return refused(problem);
    removeLeftoversBeside(options);
    if (options.headless) {
        if (options.scriptPath.empty() && options.replayPath.empty())
            return usageError("--headless needs --script FILE or --replay FILE");
        if (!options.windowOption.empty())
            return usageError(options.windowOption + " is for the window, not for --headless");
        if (const std::string problem =
                outputFolderProblem(options.outputFolder, options.outputFolderGiven);
            !problem.empty())
            return usageError(problem);
        if (!options.replayPath.empty()) return runReplay(replayRequestOf(options, files));
        return runHeadless(options, files);
    }
    if (!options.scriptPath.empty()) return usageError("--script needs --headless");
    if (!options.headlessOption.empty())
        return usageError(options.headlessOption + " is for --headless runs, not for the window");
    if (options.sound.wantsRecording())
        return usageError("--tone-log and --wav need --headless, or the tune command");
    options.window.voice = options.sound.voice;
    options.window.icons = windowIcons();
    const bool replay = !options.replayPath.empty();
    RememberedWindow remembered(!options.noSettings && windowInThisProgram());
    remembered.apply(given, options.window, replay ? nullptr : &options.choices);
    const int status = replay ? runReplay(replayRequestOf(options, files))
                              : runWindow(options.window, options.paceMicroseconds, options.choices,
                                          options.recordPath);
    remembered.save(options.window);
    return status;
}

}  // namespace

}  // namespace vq
