#include "app/cli/run_window.hpp"

#include <cstdio>
#include <string>

#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "game/machine.hpp"
#include "platform/sdl/window_host.hpp"

namespace vq {

int runWindow(const WindowOptions& options, double paceMicroseconds, const PlayerChoices& choices) {
    std::string error;
    const std::unique_ptr<Host> host = openWindowHost(options, error);
    if (!host) {
        std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
        return 1;
    }
    try {
        Machine machine(*host);
        machine.settings.busyPauseMicroseconds = paceMicroseconds;
        GameState game;
        const Screen first = firstScreen(game, choices);
        return runGame(machine, game, first, choices);
    } catch (const ProgramExit& exit) {
        // The window was closed while a fatal error waited for its key.
        return exit.status;
    }
}

}  // namespace vq
