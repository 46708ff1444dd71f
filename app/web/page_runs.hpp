#pragma once

#include <string>

#include "platform/web/web_host.hpp"

namespace vq {

// A demo was dropped on the page: the run in progress ends for its replay.
struct DemoGivenToPage {};

// The player asked for a new game (or the run the page kept did not replay):
// the run in progress ends for it.
struct NewRunOnPage {
    bool skipCredits = false;
};

// Both runs keep the page once they are over, its last screen shown, until a
// demo is dropped on it or a new game is asked for: they end only by throwing
// DemoGivenToPage or NewRunOnPage.

// The player's own run, recorded as it goes, so the page can hand the run so
// far over as a demo whenever the player asks, during the run or after it, and
// kept in the page's journal; skipCredits: it starts past the opening credits,
// as --skip-credits does. Given the journal of an unfinished run, the run goes
// on from where it stopped (the journal's settings and pace are the run's).
[[noreturn]] void playRecordedRun(WebHost& host, double paceMicroseconds, bool skipCredits,
                                  std::string* unfinished = nullptr);

// Replays a demo at its recorded pace on the page; the player's keys go
// nowhere. A demo that is malformed or parts from its run ends it with the
// reason on the page.
[[noreturn]] void replayOnPage(WebHost& host, const std::string& text, const std::string& name);

}  // namespace vq
