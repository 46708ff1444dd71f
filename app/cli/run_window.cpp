#include "app/cli/run_window.hpp"

#include <cstdio>
#include <string>

#include "app/cli/journaled_run.hpp"
#include "app/cli/run_journal.hpp"
#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "game/machine.hpp"
#include "platform/stop_signal.hpp"
#include "platform/window/window_host.hpp"

namespace vq {

int runWindow(const WindowOptions& options, double paceMicroseconds, const PlayerChoices& choices,
              const RunKeeping& keeping) {
    // The end of a Windows session ends the program before the game unwinds:
    // the demo so far is written then, stopped where the session ended, and
    // the journal synced.
    Host* window = nullptr;
    DemoRecording* recording = nullptr;
    RunJournal* journal = nullptr;
    WindowOptions windowOptions = options;
    windowOptions.sessionEnding = [&window, &recording, &journal, also = options.sessionEnding] {
        if (recording) recording->writeStopped(window->seconds());
        if (journal) journal->syncNow();
        if (also) also();
    };
    std::string error;
    const std::unique_ptr<Host> host = openWindowHost(windowOptions, error);
    if (!host) {
        std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
        return 1;
    }
    window = host.get();
    RunJournal runJournal(keeping.journal, keeping.continueRun);
    journal = &runJournal;
    bool continuing = keeping.continueRun && runJournal.unfinished();
    int status = 0;
    for (;;) {
        JournaledRun run(*host, runJournal, keeping.recordPath, paceMicroseconds, choices,
                         continuing);
        recording = &run.demo();
        try {
            Machine machine(run.host());
            machine.settings.busyPauseMicroseconds = run.paceMicroseconds();
            GameState game;
            const auto checkpoints = run.watch(machine, game);
            const Screen first = firstScreen(game, run.choices());
            status = runGame(machine, game, first, run.choices());
            run.demo().gameEnded(status);
        } catch (const DemoMismatch& parted) {
            // Only while the journal replays, before the window has shown it.
            recording = nullptr;
            run.setAside(runJournal, parted.message);
            continuing = false;
            host->resumeClockAt(0);
            continue;
        } catch (const ProgramExit& exit) {
            // The window was closed while a fatal error waited for its key.
            status = exit.status;
        } catch (const StopRequested& stop) {
            status = stopExitStatus(stop.signal);
        }
        if (!run.demo().write() && status == 0) status = 1;
        recording = nullptr;
        break;
    }
    runJournal.close();
    journal = nullptr;
    return status;
}

}  // namespace vq
