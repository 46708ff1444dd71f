#include "app/cli/demo_runs.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "base/printable_text.hpp"
#include "formats/input_file.hpp"
#include "formats/output_file.hpp"
#include "game/machine.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/headless/shot_files.hpp"
#include "platform/window_host.hpp"
#include "platform/stop_signal.hpp"

namespace vq {

namespace {

DemoSettings settingsOf(double paceMicroseconds, const PlayerChoices& choices) {
    DemoSettings s;
    s.paceMicroseconds = paceMicroseconds;
    s.startLevel = choices.startLevel;
    s.stepBudget = choices.stepBudget;
    s.soundOn = choices.soundOn;
    s.creditsSkipped = choices.skipCredits;
    return s;
}

PlayerChoices choicesOf(const DemoSettings& s) {
    PlayerChoices choices;
    choices.startLevel = s.startLevel;
    choices.stepBudget = static_cast<float>(s.stepBudget);
    choices.soundOn = s.soundOn;
    choices.skipCredits = s.creditsSkipped;
    return choices;
}

struct ShotNotWritten {
    std::string message;
};

}  // namespace

DemoRecording::DemoRecording(Host& host, std::string path, double paceMicroseconds,
                             const PlayerChoices& choices)
    : host_(host), path_(std::move(path)) {
    if (!path_.empty()) recorder_.emplace(host_, settingsOf(paceMicroseconds, choices));
}

void DemoRecording::noteShot(const std::string& name) {
    if (recorder_) recorder_->noteShot(name);
}

void DemoRecording::gameEnded(int status) {
    if (recorder_) recorder_->noteExit(status);
}

bool DemoRecording::write() {
    if (!recorder_) return true;
    std::string error;
    if (writeWholeFile(path_, formatDemo(recorder_->demo()), error)) return true;
    std::fprintf(stderr, "vardenquest: the demo is lost: %s\n", error.c_str());
    return false;
}

int runReplay(const ReplayRequest& request) {
    std::string text, error;
    if (!readWholeFile(request.demoPath, text, error)) {
        std::fprintf(stderr, "vardenquest: demo: %s\n", printableText(error).c_str());
        return 2;
    }
    std::optional<Demo> demo = parseDemo(text, error);
    if (!demo) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const DemoSettings settings = demo->settings;
    const PlayerChoices choices = choicesOf(settings);

    std::unique_ptr<Host> window;
    if (!request.headless) {
        WindowOptions options = request.window;
        options.title = "Vardenquest - replaying " +
                        std::filesystem::path(request.demoPath).filename().string();
        window = openWindowHost(options, error);
        if (!window) {
            std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
            return 1;
        }
    }
    ReplayHost host(std::move(*demo), window.get());
    if (request.headless) {
        host.takeShots(
            [&](const DisplayState& display, const std::string& name) {
                std::string why;
                if (!writeShot(display, request.outputFolder, name, why))
                    throw ShotNotWritten{"vardenquest: shot " + name + ": " + why};
            },
            request.shotEverySeconds);
    }
    ToneRecording recording;
    int status = 0;
    {
        Machine machine(host);
        machine.settings.busyPauseMicroseconds = settings.paceMicroseconds;
        if (request.sound.wantsRecording()) machine.tones.record(&recording);
        try {
            GameState game;
            const Screen first = firstScreen(game, choices);
            status = host.finish(runGame(machine, game, first, choices));
        } catch (const DemoStopped&) {
            status = 0;
        } catch (const DemoMismatch& mismatch) {
            std::fprintf(stderr, "%s\n", mismatch.message.c_str());
            status = 2;
        } catch (const ShotNotWritten& failure) {
            std::fprintf(stderr, "%s\n", failure.message.c_str());
            status = 1;
        } catch (const ProgramExit& exit) {
            // The replay's window was closed while a fatal error waited for its key.
            status = exit.status;
        } catch (const StopRequested& stop) {
            status = stopExitStatus(stop.signal);
        }
        machine.tones.record(nullptr);
    }
    if (!writeSoundFiles(request.sound, recording, host.lastSeconds(), error)) {
        std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
        return status != 0 ? status : 1;
    }
    return status;
}

}  // namespace vq
