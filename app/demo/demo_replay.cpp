#include "app/demo/demo_replay.hpp"

#include "app/demo/demo_choices.hpp"
#include "app/demo/run_checkpoints.hpp"
#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "platform/stop_signal.hpp"

namespace vq {

ReplayEnd replayGame(Machine& machine, ReplayHost& host, const DemoSettings& settings) {
    const PlayerChoices choices = playerChoicesOf(settings);
    machine.settings.busyPauseMicroseconds = settings.paceMicroseconds;
    ReplayEnd end;
    GameState game;
    // The checkpoints read the run's numbers as the recorder read them.
    host.watchRun([&machine, &game] { return runNumbersOf(machine, game); });
    try {
        const Screen first = firstScreen(game, choices);
        end.status = host.finish(runGame(machine, game, first, choices));
        end.played = true;
    } catch (const DemoStopped&) {
        end.status = 0;
        end.played = true;
        end.stopped = true;
    } catch (const DemoMismatch& mismatch) {
        end.parted = mismatch.message;
        end.status = 2;
    } catch (const ProgramExit& exit) {
        // The replay's window was closed while a fatal error waited for its key.
        end.status = exit.status;
    } catch (const StopRequested& stop) {
        end.status = stopExitStatus(stop.signal);
    }
    host.watchRun({});
    return end;
}

}  // namespace vq
