// The game in a browser page. The page passes its URL's settings as arguments:
// --clock HH:MM:SS.cc (a time of day that stands still, so fields are known)
// and --pace MICROSECONDS (one count of a busy pause), as a headless run has.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/run_game.hpp"
#include "base/fatal_error.hpp"
#include "game/machine.hpp"
#include "platform/time_of_day.hpp"
#include "platform/web/page_bridge.hpp"
#include "platform/web/web_host.hpp"

namespace {

// strtod: this C++ library has no from_chars for doubles.
bool parsePace(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return *text != '\0' && *end == '\0' && std::isfinite(out) && out >= 0 && out <= 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    vq::WebOptions options;
    double pace = 40.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        double clock = 0;
        if (name == "--clock" && vq::parseTimeOfDay(value, clock)) {
            options.fixedClock = clock;
        } else if (name == "--pace" && parsePace(argv[i + 1], pace)) {
        } else {
            std::fprintf(stderr, "vardenquest: ignoring %s %s\n", argv[i], argv[i + 1]);
        }
    }
    vq::WebHost host(options);
    int status = 0;
    try {
        vq::Machine machine(host);
        machine.settings.busyPauseMicroseconds = pace;
        vq::GameState game;
        status = vq::runGame(machine, game);
    } catch (const vq::ProgramExit& exit) {
        status = exit.status;
    }
    vq::page::gameEnded(status);
    return status;
}
