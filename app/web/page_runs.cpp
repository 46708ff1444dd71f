#include "app/web/page_runs.hpp"

#include <optional>

#include "app/demo/demo_choices.hpp"
#include "app/demo/demo_replay.hpp"
#include "app/demo/run_checkpoints.hpp"
#include "app/run_game.hpp"
#include "app/web/page_watcher.hpp"
#include "base/fatal_error.hpp"
#include "game/machine.hpp"
#include "platform/demo/continued_host.hpp"
#include "platform/demo/demo_reader.hpp"
#include "platform/demo/recording_host.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/text_lines.hpp"
#include "platform/web/page_bridge.hpp"

namespace vq {

namespace {

// Once a run is over the page stays: its last screen shown, a demo of it still
// to be had, another demo to be dropped. Only a demo given ends the wait.
[[noreturn]] void stayAfterTheEnd(WebHost& host) {
    host.showScreen();
    for (;;) {
        host.pump();
        page::wait(-1);
    }
}

class RecordedRun : public PageRunRequests {
public:
    explicit RecordedRun(RecordingHost& recorder) : recorder_(recorder) {}
    void demoAsked(double seconds) override {
        page::offerDemo(formatDemo(recorder_.stoppedAt(seconds)));
    }
    void demoGiven() override { throw DemoGivenToPage{}; }
    void newRunAsked(bool skipCredits) override { throw NewRunOnPage{skipCredits}; }

private:
    RecordingHost& recorder_;
};

// The page's journal of the player's run: each line as it settles, in the
// browser's storage; a new run takes the kept one's place at its first key (a
// continued one as it hands over). A run stopped from outside (the tab closed)
// has no end, so it goes on when the page comes back.
class PageJournal : public DemoEventSink {
public:
    explicit PageJournal(bool placeAtFirstKey) : placeAtFirstKey_(placeAtFirstKey) {}
    void settled(const DemoEvent& event) override {
        if (event.kind == DemoEvent::Kind::Stop) return;
        line_.clear();
        appendDemoLine(line_, event);
        page::journalAppend(line_);
        if (placeAtFirstKey_ && event.kind == DemoEvent::Kind::Key) {
            placeAtFirstKey_ = false;
            page::journalTakePlace();
        }
    }

private:
    bool placeAtFirstKey_;
    std::string line_;
};

// An unfinished run's journal, read as the replay goes; a last line cut off
// as it was written is none.
class UnfinishedRun {
public:
    explicit UnfinishedRun(std::string text)
        : text_(std::move(text)), lines_(wholeLinesOf(text_), kDemoMaxLineBytes), reader_(lines_) {
        reader_.readOpenEnded();
    }
    DemoReader& reader() { return reader_; }

private:
    static std::string_view wholeLinesOf(std::string_view text) {
        return text.substr(0, text.rfind('\n') + 1);
    }
    std::string text_;
    TextLines lines_;
    DemoReader reader_;
};

// A replay makes no demo of its own.
class ReplayedRun : public PageRunRequests {
public:
    void demoAsked(double) override {}
    void demoGiven() override { throw DemoGivenToPage{}; }
    void newRunAsked(bool skipCredits) override { throw NewRunOnPage{skipCredits}; }
};

// Keeps the page's requests heard by `requests` while it lives.
class Listening {
public:
    Listening(WebHost& host, PageRunRequests& requests) : host_(host) { host_.listen(&requests); }
    ~Listening() { host_.listen(nullptr); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    WebHost& host_;
};

}  // namespace

void playRecordedRun(WebHost& host, double paceMicroseconds, bool skipCredits,
                     std::string* unfinished) {
    // The page runs the game's own run, its credits perhaps unseen; a run it
    // goes on with has its journal's settings.
    PlayerChoices choices;
    choices.skipCredits = skipCredits;
    DemoSettings settings = demoSettingsOf(paceMicroseconds, choices);
    std::optional<UnfinishedRun> journal;
    if (unfinished) {
        journal.emplace(std::move(*unfinished));
        try {
            journal->reader().readSettings();
            settings = journal->reader().settings();
            choices = playerChoicesOf(settings);
        } catch (const DemoError& bad) {
            page::journalSetAside(bad.message);
            journal.reset();
        }
    }
    RecordingHost recorder(host, settings);
    RecordedRun requests(recorder);
    const Listening listening(host, requests);
    page::runStarts(false);
    page::showReplaying("");
    PageJournal kept(!journal);
    if (page::journalKept()) {
        page::journalBegin(formatDemoHeader(settings), journal.has_value());
        recorder.tell(&kept, true);
    }
    std::optional<ContinuedHost> continued;
    if (journal) {
        continued.emplace(journal->reader(), recorder);
        continued->onHandOver([] { page::journalTakePlace(); });
    }
    host.startClock();
    Machine machine(continued ? static_cast<Host&>(*continued) : recorder);
    machine.settings.busyPauseMicroseconds = settings.paceMicroseconds;
    GameState game;
    const CheckpointFeed checkpoints(recorder, machine, game);
    if (continued) continued->watchRun([&machine, &game] { return runNumbersOf(machine, game); });
    PageWatcher watcher(machine.watcher);  // the checkpoints' watcher, and the page's
    machine.watcher = &watcher;
    int status = 0;
    try {
        status = runGame(machine, game, firstScreen(game, choices), choices);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const DemoMismatch& parted) {
        // Only while the journal replays, before the page has shown it.
        page::journalSetAside(parted.message);
        throw NewRunOnPage{skipCredits};
    }
    recorder.noteExit(status);
    page::gameEnded(status);
    stayAfterTheEnd(host);
}

void replayOnPage(WebHost& host, const std::string& text, const std::string& name) {
    ReplayedRun requests;
    const Listening listening(host, requests);
    TextLines lines(text, kDemoMaxLineBytes);
    DemoReader demo(lines);
    try {
        demo.readSettings();
    } catch (const DemoError& bad) {
        page::showProblem(name + ": " + bad.message);
        const Machine nothingToRun(host);  // the host needs a keyboard to drop keys into
        stayAfterTheEnd(host);
    }
    const DemoSettings settings = demo.settings();
    ReplayHost replay(demo, &host);
    page::runStarts(true);
    page::showReplaying(name);
    host.startClock();  // the demo's times count from the start of its run
    Machine machine(replay);
    const ReplayEnd end = replayGame(machine, replay, settings);
    if (end.parted)
        page::showProblem(name + ": " + *end.parted);
    else
        page::replayEnded(end.status);
    stayAfterTheEnd(host);
}

}  // namespace vq
