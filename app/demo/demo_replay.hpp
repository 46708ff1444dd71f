#pragma once

#include <optional>
#include <string>

#include "game/machine.hpp"
#include "platform/demo/demo_file.hpp"
#include "platform/demo/replay_host.hpp"

namespace vq {

// How a replayed run ended: its status, and when it parted from its demo,
// "demo line N: ..." (the status is then 2).
struct ReplayEnd {
    int status = 0;
    std::optional<std::string> parted;
    bool played = false;   // to the demo's own end (an exit or a stop line)
    bool stopped = false;  // by the demo's stop line: the recorded run was stopped from outside
};
// Plays the game on a machine whose host is the replay host, from the demo's
// settings, to the end of the demo or of the game.
ReplayEnd replayGame(Machine& machine, ReplayHost& host, const DemoSettings& settings);

}  // namespace vq
