// The game in a browser page. The page passes its URL's settings as arguments:
// --clock HH:MM:SS.cc (a time of day that stands still, so fields are known)
// and --pace MICROSECONDS (one count of a busy pause), as a headless run has.
// The player's run is recorded as it goes; a demo given to the page replays.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/web/page_runs.hpp"
#include "platform/number_text.hpp"
#include "platform/time_of_day.hpp"
#include "platform/web/page_bridge.hpp"
#include "platform/web/web_host.hpp"

int main(int argc, char** argv) {
    vq::WebOptions options;
    double pace = 40.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        double clock = 0, microseconds = 0;
        if (name == "--clock" && vq::parseTimeOfDay(value, clock)) {
            options.fixedClock = clock;
        } else if (name == "--pace" && vq::parseUnsignedNumber(value, microseconds) &&
                   microseconds <= 1e6) {
            pace = microseconds;
        } else {
            std::fprintf(stderr, "vardenquest: ignoring %s %s\n", argv[i], argv[i + 1]);
        }
    }
    vq::WebHost host(options);
    // The page runs until it is closed: a run that ends keeps its last screen
    // until a demo is dropped on it, which ends whatever runs and replays.
    for (;;) {
        try {
            std::string text, name;
            if (vq::page::takeGivenDemo(text, name))
                vq::replayOnPage(host, text, name);
            else
                vq::playRecordedRun(host, pace);
        } catch (const vq::DemoGivenToPage&) {
        }
    }
}
