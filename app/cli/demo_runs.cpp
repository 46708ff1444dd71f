/*
 * Records a run into a demo and plays a demo back. DemoRecording puts a recorder in front of the
 * real host when there is something to record for; the game must then run on its host(), and shots
 * and the exit have to be noted before write() formats the result. runReplay goes the other way:
 * it reads the demo's settings, runs the game on a ReplayHost that draws the rest from the same
 * reader, and collects shots and sound in one RunOutputs, which keepRunOutputs settles last.
 */
#include "app/cli/demo_runs.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/cli/sound_files.hpp"
#include "app/demo/demo_choices.hpp"
#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "base/printable_text.hpp"
#include "formats/file_path.hpp"
#include "formats/input_lines.hpp"
#include "formats/output_file.hpp"
#include "formats/run_outputs.hpp"
#include "game/machine.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/headless/shot_files.hpp"
#include "platform/stop_signal.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

namespace {

// Thrown out of the shot callback to unwind the whole replay, and caught in runReplay. The message
// is a full line for stderr.
struct ShotNotWritten {
    std::string message;
};

// The window replay's last frame stays up until a key or the window's close.
void holdLastFrame(ReplayHost& host, int& status) {
    try {
        host.holdLastFrame();
    } catch (const ProgramExit&) {
        // closed: the replay keeps its own status
    } catch (const StopRequested& stop) {
        status = stopExitStatus(stop.signal);
    }
}

}  // namespace

DemoRecording::DemoRecording(Host& host, std::string path, const DemoSettings& settings,
                             RunOutputs* outputs, DemoEventSink* journal, bool always)
    : host_(host), path_(std::move(path)), outputs_(outputs) {
    // With no recorder, host() is the plain host and the notes below do nothing. The test reads
    // path_, as path has been moved from.
    if (path_.empty() && !journal && !always) return;
    recorder_.emplace(host_, settings);
    // A run kept only in its journal keeps nothing in memory.
    recorder_->tell(journal, !path_.empty());
}

// Passes no journal and no always, so this form records only when path is not empty.
DemoRecording::DemoRecording(Host& host, std::string path, double paceMicroseconds,
                             const PlayerChoices& choices, RunOutputs* outputs)
    : DemoRecording(host, std::move(path), demoSettingsOf(paceMicroseconds, choices), outputs) {}

std::unique_ptr<CheckpointFeed> DemoRecording::checkpointFeed(Machine& machine,
                                                              const GameState& game) {
    if (!recorder_) return nullptr;
    return std::make_unique<CheckpointFeed>(*recorder_, machine, game);
}

void DemoRecording::noteShot(const std::string& name) {
    if (recorder_) recorder_->noteShot(name);
}

void DemoRecording::gameEnded(int status) {
    if (recorder_) recorder_->noteExit(status);
}

bool DemoRecording::write() {
    // A path that is not empty means there is a recorder, because the constructor returns early
    // only for an empty one; the dereference rests on that.
    return path_.empty() || writeDemo(recorder_->demo());
}

bool DemoRecording::writeStopped(double seconds) {
    return path_.empty() || writeDemo(recorder_->stoppedAt(seconds));
}

bool DemoRecording::writeDemo(const Demo& demo) {
    OutputFile file(path_);
    file.write(formatDemo(demo));
    // With outputs, the finished file is handed over to wait for the run's end; without, it is
    // committed at once. A failed finish skips the commit and falls through to the message.
    if (outputs_ && file.finish()) {
        outputs_->holdAlone(file.takeFinished());
        return true;
    }
    if (!outputs_ && file.commit()) return true;
    std::fprintf(stderr, "vardenquest: the demo is lost: %s\n", file.error().c_str());
    return false;
}

int runReplay(const ReplayRequest& request) {
    std::string error;
    // Read as the replay goes: however long the file, it holds a line at a time.
    FileLines lines(request.demoPath, kDemoMaxLineBytes);
    if (!lines.open(error)) {
        std::fprintf(stderr, "vardenquest: demo: %s\n", printableText(error).c_str());
        return 2;
    }
    DemoReader demo(lines);
    try {
        // Only the settings are read here. A malformed line further on shows up while the game is
        // running, with the window already open.
        demo.readSettings();
    } catch (const DemoError& bad) {
        std::fprintf(stderr, "%s\n", bad.message.c_str());
        return 2;
    }
    const DemoSettings settings = demo.settings();

    std::unique_ptr<Host> window;
    if (!request.headless) {
        WindowOptions options = request.window;
        options.title =
            "Vardenquest - replaying " + utf8OfPath(pathOfUtf8(request.demoPath).filename());
        window = openWindowHost(options, error);
        // Status 1 tells a window that would not open from a demo that could not be read, which is
        // 2.
        if (!window) {
            std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
            return 1;
        }
    }
    // Every file the replay writes waits for its end, and goes in place only if it
    // ends well. Shots are written while it goes on; a failed one stops it at the next.
    RunOutputs outputs;
    // Declared before the host, so that it and outputs outlive the callback that refers to them.
    ShotWriter shots(&outputs);
    bool shotFailureTold = false;
    ReplayHost host(demo, window.get());
    if (request.headless) {
        host.takeShots(
            [&](const DisplayState& display, const std::string& name) {
                // A shot's failure may be known only after take has returned, so each new shot
                // first asks about the earlier ones.
                if (shots.failed()) throw ShotNotWritten{shots.finish()};
                const std::string base =
                    utf8OfPath(pathOfUtf8(request.outputFolder) / pathOfUtf8(name));
                // Shot names come up only as the replay runs, so clashes with the run's other
                // files are tested here, for both files of the shot.
                std::string why = request.files.problemWith("shot " + name, base + ".png");
                if (why.empty()) why = request.files.problemWith("shot " + name, base + ".txt");
                if (!why.empty()) {
                    if (std::string earlier = shots.finish(); !earlier.empty())
                        throw ShotNotWritten{std::move(earlier)};
                    throw ShotNotWritten{"vardenquest: shot " + name + ": " + why};
                }
                shots.take(display, request.outputFolder, name, "vardenquest: shot " + name + ": ");
            },
            request.shotEverySeconds);
    }
    SoundFiles sound(request.sound);
    ReplayEnd end;
    bool failed = false;
    {
        Machine machine(host);
        if (sound.wanted()) machine.tones.record(&sound);
        try {
            end = replayGame(machine, host, settings);
        } catch (const ShotNotWritten& failure) {
            std::fprintf(stderr, "%s\n", failure.message.c_str());
            failed = true;
            shotFailureTold = true;
        }
        // Reached after a stopped replay too. It catches a failure in the last shots, which no
        // later shot would have reported, and the flag keeps one already printed from being told
        // twice.
        if (const std::string failure = shots.finish(); !failure.empty() && !shotFailureTold) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            failed = true;
        }
        // Still inside the machine's block, since the host shows the machine's display. A signal
        // while waiting replaces the replay's status.
        if (end.played && !request.exitAtEnd) holdLastFrame(host, end.status);
        machine.tones.record(nullptr);
    }
    if (end.parted) {
        // A run that parted from its demo is not the recorded one: nothing of it is kept.
        std::fprintf(stderr, "%s\n", end.parted->c_str());
        failed = true;
    }
    const std::size_t unfinished = sound.endOfRun(host.lastSeconds(), failed, outputs);
    return keepRunOutputs(outputs, failed, end.status, unfinished);
}

}  // namespace vq
