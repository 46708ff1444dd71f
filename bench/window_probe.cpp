// The game in its real window, with the time of day held at 10:00:00.00 so a
// field's items lie where the headless scripts that start at "clock 10:00:00.00"
// find them: the measuring script can then walk to a victory with the same keys.
// Everything else (keys, frames, sound, the clock the game waits on) is the
// window host's own.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/player_choices.hpp"
#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "game/game_state.hpp"
#include "game/machine.hpp"
#include "platform/window/window_host.hpp"

namespace {

class PinnedDayHost : public vq::Host {
public:
    explicit PinnedDayHost(std::unique_ptr<vq::Host> inner) : inner_(std::move(inner)) {}
    void attach(const vq::DisplayState& d, vq::KeyboardQueue& k) override { inner_->attach(d, k); }
    void attachTones(const vq::ToneQueue* tones) override { inner_->attachTones(tones); }
    double seconds() override { return inner_->seconds(); }
    // Still asked, so the window knows the game read the clock.
    vq::TimeOfDay timeOfDay() override {
        (void)inner_->timeOfDay();
        return vq::TimeOfDay{10, 0, 0, 0};
    }
    void pump() override { inner_->pump(); }
    void waitUntil(double t) override { inner_->waitUntil(t); }
    void idleForKey() override { inner_->idleForKey(); }

private:
    std::unique_ptr<vq::Host> inner_;
};

int usage() {
    std::fprintf(stderr,
                 "usage: vq_window_probe [--level N] [--scale N] [--sound on|off] [--pace US] "
                 "[--frame-stats] [--mute]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vq::WindowOptions options;
    vq::PlayerChoices choices;
    double pace = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--level" && hasValue) {
            choices.startLevel = std::atoi(argv[++i]);
        } else if (a == "--scale" && hasValue) {
            options.scale = std::atoi(argv[++i]);
        } else if (a == "--sound" && hasValue) {
            choices.soundOn = std::string(argv[++i]) == "on";
        } else if (a == "--pace" && hasValue) {
            pace = std::atof(argv[++i]);
        } else if (a == "--frame-stats") {
            options.frameStats = true;
        } else if (a == "--mute") {
            options.voice.mute = true;
        } else {
            return usage();
        }
    }
    std::string error;
    std::unique_ptr<vq::Host> window = vq::openWindowHost(options, error);
    if (!window) {
        std::fprintf(stderr, "vq_window_probe: %s\n", error.c_str());
        return 1;
    }
    PinnedDayHost host(std::move(window));
    try {
        vq::Machine machine(host);
        machine.settings.busyPauseMicroseconds = pace;
        vq::GameState game;
        const vq::Screen first = vq::firstScreen(game, choices);
        return vq::runGame(machine, game, first, choices);
    } catch (const vq::ProgramExit& exit) {
        return exit.status;
    }
}
