#pragma once

#include "base/host.hpp"
#include "display/display_state.hpp"
#include "game/run_watcher.hpp"
#include "input/keyboard.hpp"
#include "input/random.hpp"
#include "sound/music_state.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

struct Settings {
    // Wall-clock length of one count of a busy pause.
    double busyPauseMicroseconds = 40.0;
};

// The one PC the game runs on: every service state that lives for the whole run,
// and the host that gives it time, keys and a screen.
struct Machine {
    explicit Machine(Host& h) : host(h) {
        host.attach(display, keyboard);
        host.attachTones(&tones);
    }
    ~Machine() { host.attachTones(nullptr); }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Host& host;
    DisplayState display;
    KeyboardQueue keyboard;
    RandomGenerator random;
    MusicState music;
    ToneQueue tones;
    Settings settings;
    RunWatcher* watcher = nullptr;  // told what the run does, when someone sums it up
};

}  // namespace vq
