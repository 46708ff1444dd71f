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
#include "game/machine.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/headless/shot_files.hpp"
#include "platform/stop_signal.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

namespace {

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

DemoRecording::DemoRecording(Host& host, std::string path, double paceMicroseconds,
                             const PlayerChoices& choices)
    : host_(host), path_(std::move(path)) {
    if (!path_.empty()) recorder_.emplace(host_, demoSettingsOf(paceMicroseconds, choices));
}

void DemoRecording::noteShot(const std::string& name) {
    if (recorder_) recorder_->noteShot(name);
}

void DemoRecording::gameEnded(int status) {
    if (recorder_) recorder_->noteExit(status);
}

bool DemoRecording::write() {
    return !recorder_ || writeDemo(recorder_->demo());
}

bool DemoRecording::writeStopped(double seconds) {
    return !recorder_ || writeDemo(recorder_->stoppedAt(seconds));
}

bool DemoRecording::writeDemo(const Demo& demo) {
    std::string error;
    if (writeWholeFile(path_, formatDemo(demo), error)) return true;
    std::fprintf(stderr, "vardenquest: the demo is lost: %s\n", error.c_str());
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
        if (!window) {
            std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
            return 1;
        }
    }
    // Shots are written while the replay goes on; a failed one stops it at the next.
    ShotWriter shots;
    bool shotFailureTold = false;
    ReplayHost host(demo, window.get());
    if (request.headless) {
        host.takeShots(
            [&](const DisplayState& display, const std::string& name) {
                if (shots.failed()) throw ShotNotWritten{shots.finish()};
                const std::string base =
                    utf8OfPath(pathOfUtf8(request.outputFolder) / pathOfUtf8(name));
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
    {
        Machine machine(host);
        if (sound.wanted()) machine.tones.record(&sound);
        try {
            end = replayGame(machine, host, settings);
        } catch (const ShotNotWritten& failure) {
            std::fprintf(stderr, "%s\n", failure.message.c_str());
            end.status = 1;
            shotFailureTold = true;
        }
        if (const std::string failure = shots.finish(); !failure.empty() && !shotFailureTold) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            if (end.status == 0) end.status = 1;
        }
        if (end.played && !request.exitAtEnd) holdLastFrame(host, end.status);
        machine.tones.record(nullptr);
    }
    if (end.parted) {
        // A run that parted from its demo is not the recorded one: its music is not kept.
        std::fprintf(stderr, "%s\n", end.parted->c_str());
        return end.status;
    }
    if (sound.wanted() && !(sound.finish(host.lastSeconds(), error) && sound.putInPlace(error))) {
        std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
        return end.status != 0 ? end.status : 1;
    }
    return end.status;
}

}  // namespace vq
