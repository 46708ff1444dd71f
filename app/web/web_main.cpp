// The game in a browser page. The page passes its URL's settings as arguments:
// --clock HH:MM:SS.cc (a time of day that stands still, so fields are known),
// --pace MICROSECONDS (one count of a busy pause) and --skip-credits, as a
// headless run has.
// The player's run is recorded as it goes; a demo given to the page replays.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/web/page_runs.hpp"
#include "base/printable_text.hpp"
#include "platform/number_text.hpp"
#include "platform/time_of_day.hpp"
#include "platform/web/page_bridge.hpp"
#include "platform/web/web_host.hpp"

int main(int argc, char** argv) {
    vq::WebOptions options;
    double pace = 40.0;
    bool skipCredits = false;
    // The page passes only settings it has checked; anything else is a fault
    // of the page, and the game does not start on a guess.
    bool clockGiven = false, paceGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
        double clock = 0, microseconds = 0;
        bool taken = false;
        if (name == "--clock" && !clockGiven && vq::parseTimeOfDay(value, clock)) {
            options.fixedClock = clock;
            clockGiven = taken = true;
            ++i;
        } else if (name == "--pace" && !paceGiven && vq::parseUnsignedNumber(value, microseconds) &&
                   microseconds <= 1e6) {
            pace = microseconds;
            paceGiven = taken = true;
            ++i;
        } else if (name == "--skip-credits" && !skipCredits) {
            skipCredits = taken = true;
        }
        if (!taken) {
            std::fprintf(stderr, "vardenquest: the page gave a setting the game cannot use: %s\n",
                         vq::quotedInput(name).c_str());
            vq::page::gameEnded(2);
            return 2;
        }
    }
    vq::WebHost host(options);
    // The page runs until it is closed: a run that ends keeps its last screen
    // until a demo is dropped on it, which ends whatever runs and replays, or
    // the player asks for a new game. The run the page kept unfinished goes on first.
    for (;;) {
        try {
            std::string text, name;
            if (vq::page::takeGivenDemo(text, name))
                vq::replayOnPage(host, text, name);
            else if (vq::page::takeUnfinishedRun(text))
                vq::playRecordedRun(host, pace, skipCredits, &text);
            else
                vq::playRecordedRun(host, pace, skipCredits);
        } catch (const vq::DemoGivenToPage&) {
        } catch (const vq::NewRunOnPage& asked) {
            skipCredits = asked.skipCredits;
        }
    }
}
