/*
 * Turns the words after vardenquest into one run and returns its exit status. A first word of
 * draw, picture, tune or verify hands the rest to that tool; other command lines go through
 * runGameOptions, which parses them, tests the files to be written, looks for clashes between
 * files, and then starts a headless script, a replay or the window. A problem found by these tests
 * gives status 2 before any game begins. A headless run collects its files in a RunOutputs, and
 * keepRunOutputs settles them and the exit status last, so each step that can fail must come
 * before that call.
 */
#include "app/cli/command_line.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "app/cli/demo_runs.hpp"
#include "app/cli/game_options.hpp"
#include "app/cli/journaled_run.hpp"
#include "app/cli/picture_icon.hpp"
#include "app/cli/picture_tools.hpp"
#include "app/cli/run_files.hpp"
#include "app/cli/run_journal.hpp"
#include "app/cli/run_window.hpp"
#include "app/cli/sound_files.hpp"
#include "app/cli/sound_options.hpp"
#include "app/cli/tune_command.hpp"
#include "app/cli/verify_command.hpp"
#include "app/cli/window_settings.hpp"
#include "app/player_choices.hpp"
#include "app/run_game.hpp"
#include "base/printable_text.hpp"
#include "formats/file_path.hpp"
#include "formats/file_system.hpp"
#include "formats/golden_image.hpp"
#include "formats/input_file.hpp"
#include "formats/output_file.hpp"
#include "formats/run_outputs.hpp"
#include "formats/temporary_files.hpp"
#include "game/machine.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/stop_signal.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "vardenquest: %s\nTry 'vardenquest --help' for more information.\n",
                 printableText(message).c_str());
    return 2;
}

void printVersion() {
    std::printf("vardenquest %s\n", VQ_VERSION);
}

// A run that would write over one of its own files stops before it starts, in one line.
int refused(const std::string& problem) {
    std::fprintf(stderr, "vardenquest: %s\n", printableText(problem).c_str());
    return 2;
}

// The files the options name.
RunFiles namedFilesOf(const GameOptions& options) {
    // This list is only a start: runHeadless takes its own copy and adds the script's files to it,
    // while runReplay tests each shot against it as the shot comes up.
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
    // The mode decides which side a match's golden is on: rewritten goldens are outputs, otherwise
    // the golden is read and the picture beside it, named by actualImagePath, is written.
    const bool rewriting = rewritingGoldens();
    for (const ScriptCommand& c : script.commands) {
        const std::string where = "script line " + std::to_string(c.line);
        if (c.kind == ScriptCommand::Kind::Shot) {
            // With the output folder out, the line for shot a names out/a.png and out/a.txt; both
            // count, as a clash with either would spoil a file.
            const std::string base = utf8OfPath(pathOfUtf8(outputFolder) / pathOfUtf8(c.text));
            files.output("shot " + c.text, base + ".png", where);
            files.output("shot " + c.text, base + ".txt", where);
        } else if (c.kind == ScriptCommand::Kind::Match) {
            // A golden is found from the script's folder, not the current one. Folder tests and
            // text ../golden/a.png give golden/a.png; the path is tidied as text alone, so the
            // file need not exist yet.
            const std::string golden =
                utf8OfPath((pathOfUtf8(scriptFolder) / pathOfUtf8(c.text)).lexically_normal());
            if (rewriting) {
                files.output("match", golden, where);
            } else {
                files.input("match", golden, where);
                files.output("match", actualImagePath(golden), where);
            }
        }
    }
}

// Plays a script from reading it to settling its files. Reading, parsing and the test for clashes
// each return 2 before the host exists; after that, failures are gathered in failed and status, so
// that the steps at the end still run.
int runHeadless(const GameOptions& options, RunFiles files) {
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
    std::string scriptFolder = utf8OfPath(pathOfUtf8(options.scriptPath).parent_path());
    if (scriptFolder.empty()) scriptFolder = ".";
    addScriptFiles(files, *script, options.outputFolder, scriptFolder);
    // This must stay ahead of the host, which takes the parsed script over by move; script is not
    // to be read after that.
    if (const std::string problem = files.problem(); !problem.empty()) return refused(problem);
    // Every file the run writes waits for its end, and goes in place only if it ends well.
    RunOutputs outputs;
    HeadlessHost host(std::move(*script), options.outputFolder, scriptFolder, &outputs);
    // A script keeps no journal of its own, but may play on from the window's.
    RunJournal journal(false, options.continueRun);
    // Asking to continue when the journal holds no unfinished run is no error here: continuing is
    // just false.
    bool continuing = options.continueRun && journal.unfinished();
    // An optional, because a pass that starts over needs a new SoundFiles in place of the one that
    // heard the abandoned run.
    std::optional<SoundFiles> sound;
    sound.emplace(options.sound);
    int status = 0;
    bool failed = false;
    // A pass ends at the break below; only a DemoMismatch comes round again, with continuing now
    // false. The host, journal and outputs are shared by both passes, while the recording, machine
    // and game state are made anew.
    for (;;) {
        JournaledRun run(host, journal, options.recordPath, options.paceMicroseconds,
                         options.choices, continuing, &outputs);
        DemoRecording& demo = run.demo();
        // The listener holds a reference to this pass's demo, but the host outlives the pass. It
        // is therefore taken off on both ways out of the pass, before run is destroyed.
        if (demo.recording())
            host.setShotListener([&](const std::string& name) { demo.noteShot(name); });
        {
            Machine machine(run.host());
            machine.settings.busyPauseMicroseconds = run.paceMicroseconds();
            if (sound->wanted()) machine.tones.record(&*sound);
            GameState game;
            // Declared after machine and game so that it is destroyed before them, since
            // checkpoints read both while they live.
            const auto checkpoints = run.watch(machine, game);
            try {
                const Screen first = firstScreen(game, run.choices());
                const int gameStatus = runGame(machine, game, first, run.choices());
                // The recording is told the game's own status, before the host's finish turns it
                // into the run's status. A run that is stopped by an exception does not get here,
                // so no exit is noted for it.
                demo.gameEnded(gameStatus);
                status = host.finish(gameStatus);
            } catch (const DemoMismatch& parted) {
                // Only while the journal replays, before the script has begun:
                // the new run's music is written from its own start.
                machine.tones.record(nullptr);
                host.setShotListener(nullptr);
                run.setAside(journal, parted.message);
                sound.reset();
                sound.emplace(options.sound);
                continuing = false;
                continue;
            } catch (const HeadlessStop& stop) {
                // A stop with status 0 ends the run early but well, and its outputs are not marked
                // as failed. An empty message prints nothing.
                if (!stop.message.empty()) std::fprintf(stderr, "%s\n", stop.message.c_str());
                status = stop.status;
                failed = stop.status != 0;
            } catch (const StopRequested& stop) {
                // Stopped from outside, not failed: what it did so far is kept.
                status = stopExitStatus(stop.signal);
            }
            machine.tones.record(nullptr);
        }
        host.setShotListener(nullptr);
        if (const std::string failure = host.shotFailureUntold(); !failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            failed = true;
        }
        if (!demo.write()) failed = true;
        break;
    }
    // The sound has to end first: it adds to outputs, and the count it returns is needed by
    // keepRunOutputs.
    const std::size_t unfinished = sound->endOfRun(host.seconds(), failed, outputs);
    return keepRunOutputs(outputs, failed, status, unfinished);
}

// Copies the options as they stand, so for a replay in the window it must be called after the
// voice, icons and remembered settings have been put into options.window.
ReplayRequest replayRequestOf(const GameOptions& options, const RunFiles& files) {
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
        // Only the first equals sign splits: --level=3 gives --level and 3, --out=a=b gives --out
        // and a=b, and --wav= gives --wav and an empty value. Words without two leading dashes
        // stay whole.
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

// Declared ahead because runCommandLine calls it; the body follows in the second unnamed
// namespace.
int runGameOptions(const std::vector<std::string>& args);

}  // namespace

int runCommandLine(const std::vector<std::string>& args) {
    // A tool's name counts only as the first word. Its arguments are passed on as typed, without
    // the splitting at equals signs that the game's options get.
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
    if (const std::string device = reservedNameIn(folder); !device.empty())
        return "--out " + folder + " cannot be made: " + device + " is the name of a device";
    std::error_code ec;
    // Made absolute so that the climb below can reach a folder that exists even from a bare name
    // such as shots, whose own parent is empty. The error_code forms keep a failed lookup from
    // throwing.
    fs::path path = fs::absolute(pathOfUtf8(folder), ec);
    if (fs::exists(path, ec)) {
        if (!fs::is_directory(path, ec)) return "--out " + folder + " is not a folder";
        if (!given) return "";
        const std::string why = folderWriteProblem(utf8OfPath(path));
        return why.empty() ? "" : "--out " + folder + " cannot be written: " + why;
    }
    // Climbs to the nearest path that exists: for /home/x/out/day1 with only /home/x there, it
    // stops at /home/x. A root is its own parent, so without the comparison a missing root would
    // loop forever.
    while (path.has_parent_path() && path != path.parent_path() && !fs::exists(path, ec))
        path = path.parent_path();
    // Catches a file on the way, such as a.txt in a.txt/shots, under which no folder can be made.
    if (fs::exists(path, ec) && !fs::is_directory(path, ec))
        return "--out " + folder + " cannot be made: " + utf8OfPath(path) + " is not a folder";
    if (!given) return "";
    const std::string why = folderWriteProblem(utf8OfPath(path));
    return why.empty() ? "" : "--out " + folder + " cannot be made: " + why;
}

// A file the run writes at its end is checked before it starts, by making a file
// beside it, so that a session played in the window is not lost to a folder
// that cannot take it.
std::string outputFileProblem(const std::string& option, const std::string& file) {
    namespace fs = std::filesystem;
    // An empty name means the option was not given.
    if (file.empty()) return "";
    if (const std::string device = reservedNameIn(file); !device.empty())
        return option + " " + file + " cannot be written: " + device + " is the name of a device";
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
    // A bare name such as run.demo has no parent, so it is made absolute first and the current
    // folder is tested.
    const fs::path folder = fs::absolute(pathOfUtf8(file), ec).parent_path();
    if (!fs::is_directory(folder, ec))
        return option + " " + file + " cannot be written: " + utf8OfPath(folder) +
               " is not a folder";
    const std::string why = folderWriteProblem(utf8OfPath(folder));
    return why.empty() ? "" : option + " " + file + " cannot be written: " + why;
}

// The temporaries a killed run left where this one writes.
void removeLeftoversBeside(const GameOptions& options) {
    namespace fs = std::filesystem;
    // A set, so that out/a.wav and out/b.log have their folder out swept once.
    std::set<std::string> folders;
    if (options.headless) folders.insert(options.outputFolder);
    for (const std::string& file :
         {options.recordPath, options.sound.toneLogPath, options.sound.wavPath}) {
        // An option not given is counted as Special, which keeps its empty name from adding a
        // folder.
        const PathKind kind = file.empty() ? PathKind::Special : pathKindOf(file);
        if (kind == PathKind::RegularFile || kind == PathKind::Missing)
            folders.insert(utf8OfPath(pathOfUtf8(file).parent_path()));
    }
    for (const std::string& folder : folders) removeStaleTemporariesOnce(folder);
}

int runGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    if (const std::string problem = parseGameOptions(args, options); !problem.empty())
        return usageError(problem);
    if (options.help) {
        // The table's rows write into a GameOptions when taken, so it needs one even when only its
        // help is wanted.
        GameOptions unused;
        std::fputs(gameHelp(gameOptionTable(unused)).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        printVersion();
        return 0;
    }
    for (const auto& [option, file] : {std::pair{"--record", options.recordPath},
                                       std::pair{"--tone-log", options.sound.toneLogPath},
                                       std::pair{"--wav", options.sound.wavPath}})
        if (const std::string problem = outputFileProblem(option, file); !problem.empty())
            return usageError(problem);
    RunFiles files = namedFilesOf(options);
    if (const std::string problem = files.problem(); !problem.empty()) return refused(problem);
    // Comes after the tests for clashes, so a refused command line removes no leftovers.
    removeLeftoversBeside(options);
    if (options.headless) {
        // The given set tells an --out typed as . from the default of the same value; only a typed
        // one is tried by making a file.
        if (const std::string problem =
                outputFolderProblem(options.outputFolder, options.given.count("--out") != 0);
            !problem.empty())
            return usageError(problem);
        if (!options.replayPath.empty()) return runReplay(replayRequestOf(options, files));
        return runHeadless(options, files);
    }
    options.window.voice = options.sound.voice;
    options.window.icons = windowIcons();
    // A replay gets null for the choices below, since it plays with the settings read from its
    // demo.
    const bool replay = !options.replayPath.empty();
    RememberedWindow remembered(!options.noSettings && windowInThisProgram());
    // A continued run's choices are its journal's.
    remembered.apply(options.given, options.window,
                     replay || options.continueRun ? nullptr : &options.choices);
    RunKeeping keeping;
    keeping.recordPath = options.recordPath;
    keeping.journal = !options.noJournal;
    keeping.continueRun = options.continueRun;
    return replay ? runReplay(replayRequestOf(options, files))
                  : runWindow(options.window, options.paceMicroseconds, options.choices, keeping);
}

}  // namespace

}  // namespace vq
