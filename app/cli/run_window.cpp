#include "app/cli/run_window.hpp"

#include <cstdio>
#include <string>

#include "app/cli/demo_runs.hpp"
#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "game/machine.hpp"
#include "platform/stop_signal.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

int runWindow(const WindowOptions& options, double paceMicroseconds, const PlayerChoices& choices,
              const std::string& recordPath) {
    // The end of a Windows session ends the program before the game unwinds:
    // the demo so far is written then, stopped where the session ended.
    Host* window = nullptr;
    DemoRecording* recording = nullptr;
    WindowOptions windowOptions = options;
    windowOptions.sessionEnding = [&window, &recording, also = options.sessionEnding] {
        if (recording) recording->writeStopped(window->seconds());
        if (also) also();
    };
    std::string error;
    const std::unique_ptr<Host> host = openWindowHost(windowOptions, error);
    if (!host) {
        std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
        return 1;
    }
    window = host.get();
    DemoRecording demo(*host, recordPath, paceMicroseconds, choices);
    recording = &demo;
    int status = 0;
    try {
        Machine machine(demo.host());
        machine.settings.busyPauseMicroseconds = paceMicroseconds;
        GameState game;
        const auto checkpoints = demo.checkpointFeed(machine, game);
        const Screen first = firstScreen(game, choices);
        status = runGame(machine, game, first, choices);
        demo.gameEnded(status);
    } catch (const ProgramExit& exit) {
        // The window was closed while a fatal error waited for its key.
        status = exit.status;
    } catch (const StopRequested& stop) {
        status = stopExitStatus(stop.signal);
    }
    if (!demo.write() && status == 0) status = 1;
    return status;
}

}  // namespace vq
