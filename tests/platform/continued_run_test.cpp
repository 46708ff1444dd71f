// A run goes on from its journal: the recorder tells each line as it settles,
// a journal cut anywhere continues at the screen its replay reaches, and the
// continued run stays one demo of the whole run.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/cli/run_summary.hpp"
#include "app/demo/demo_choices.hpp"
#include "app/demo/demo_replay.hpp"
#include "app/demo/run_checkpoints.hpp"
#include "app/player_choices.hpp"
#include "app/run_game.hpp"
#include "formats/input_lines.hpp"
#include "game/machine.hpp"
#include "platform/demo/continued_host.hpp"
#include "platform/demo/demo_file.hpp"
#include "platform/demo/demo_reader.hpp"
#include "platform/demo/recording_host.hpp"
#include "platform/demo/replay_host.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/text_lines.hpp"
#include "sound/tone_log.hpp"
#include "support/scratch_folder.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

// The lines a journal is made of: the header, then each event as it settles,
// but for a stop from outside, after which the run can be continued.
class JournalText : public DemoEventSink {
public:
    explicit JournalText(const DemoSettings& settings) : text(formatDemoHeader(settings)) {}
    void settled(const DemoEvent& event) override {
        if (event.kind != DemoEvent::Kind::Stop) appendDemoLine(text, event);
        ++told;
    }
    std::string text;
    size_t told = 0;
};

PlayerChoices skippedCredits() {
    PlayerChoices choices;
    choices.skipCredits = true;
    return choices;
}

// Plays the game on host from the choices to its end or the script's, its
// tones kept in `tones` when given; the recorder takes its checkpoints of the
// run, and a journal's replay matches those it holds.
int play(Host& host, RecordingHost& recorder, const PlayerChoices& choices, Machine*& machineSeen,
         ToneRecording* tones = nullptr, ContinuedHost* continued = nullptr) {
    Machine machine(host);
    machineSeen = &machine;
    machine.settings.busyPauseMicroseconds = 0;  // the pace every run here is recorded with
    machine.tones.record(tones);
    GameState game;
    const CheckpointFeed feed(recorder, machine, game);
    if (continued) continued->watchRun([&] { return runNumbersOf(machine, game); });
    try {
        // The end's checkpoint is taken of the run as it ended.
        const int status = runGame(machine, game, firstScreen(game, choices), choices);
        recorder.noteExit(status);
        machine.tones.record(nullptr);
        return status;
    } catch (...) {
        machine.tones.record(nullptr);
        throw;
    }
}

struct Recorded {
    Demo demo;            // kept by the recorder
    std::string journal;  // told to the sink
    size_t keptAtEnd = 0;
};

Recorded record(const std::string& script, const PlayerChoices& choices, bool keep,
                ToneRecording* tones = nullptr) {
    HeadlessHost headless(testing::scriptOf(script), ".");
    const DemoSettings settings = demoSettingsOf(0, choices);
    RecordingHost recorder(headless, settings);
    JournalText journal(settings);
    recorder.tell(&journal, keep);
    Machine* machine = nullptr;
    try {
        play(recorder, recorder, choices, machine, tones);
    } catch (const HeadlessStop&) {
    }
    return {recorder.demo(), journal.text, recorder.demo().events.size()};
}

// The screen the replay of a demo shows at the first host request after each
// count of its events is taken: where a journal of that many events hands over.
// A count passed within one request (two keys of one call) has none.
std::map<size_t, std::string> screensAtEachCount(const std::string& demo) {
    TextLines lines(demo, kDemoMaxLineBytes);
    DemoReader reader(lines);
    reader.readSettings();
    size_t taken = 0;
    reader.onTaken([&](const DemoEvent&) { ++taken; });
    ReplayHost replay(reader);
    std::map<size_t, std::string> screens;
    struct Probe : Host {
        ReplayHost& inner;
        const DisplayState* display = nullptr;
        std::function<void()> look;
        explicit Probe(ReplayHost& r) : inner(r) {}
        void attach(const DisplayState& d, KeyboardQueue& k) override {
            display = &d;
            inner.attach(d, k);
        }
        double seconds() override { return look(), inner.seconds(); }
        TimeOfDay timeOfDay() override { return look(), inner.timeOfDay(); }
        void pump() override { look(), inner.pump(); }
        void waitUntil(double t) override { look(), inner.waitUntil(t); }
        void idleForKey() override { look(), inner.idleForKey(); }
    } probe(replay);
    probe.look = [&] {
        if (!screens.count(taken)) screens[taken] = screenDigest(*probe.display);
    };
    Machine machine(probe);
    replayGame(machine, replay, reader.settings());
    return screens;
}

struct Continued {
    bool handedOver = false;
    size_t journalEvents = 0;
    std::string screenAtHandOver;
    std::string wholeRun;  // the demo of the run from its start, as continued
    std::string journal;   // what the continued run's journal was told
    std::string finalScreen;
};

// Continues the journal in the file on a script of its own.
Continued continueFrom(const std::string& path, const std::string& script,
                       ToneRecording* tones = nullptr) {
    FileLines lines(path, kDemoMaxLineBytes);
    lines.dropUnendedLastLine();
    std::string error;
    EXPECT_TRUE(lines.open(error)) << error;
    DemoReader reader(lines);
    reader.readOpenEnded();
    reader.readSettings();
    Continued c;
    HeadlessHost live(testing::scriptOf(script), ".");
    RecordingHost recorder(live, reader.settings());
    JournalText journal(reader.settings());
    recorder.tell(&journal, true);
    ContinuedHost host(reader, recorder);
    const PlayerChoices choices = playerChoicesOf(reader.settings());
    Machine* machine = nullptr;
    host.onHandOver([&] {
        c.handedOver = true;
        c.journalEvents = recorder.demo().events.size();
        c.screenAtHandOver = screenDigest(machine->display);
    });
    try {
        play(host, recorder, choices, machine, tones, &host);
    } catch (const HeadlessStop&) {
    }
    c.wholeRun = formatDemo(recorder.demo());
    c.journal = journal.text;
    return c;
}

std::string finalScreenOf(const std::string& demo, int& status, std::string* why = nullptr) {
    TextLines lines(demo, kDemoMaxLineBytes);
    DemoReader reader(lines);
    reader.readSettings();
    ReplayHost replay(reader);
    Machine machine(replay);
    const ReplayEnd end = replayGame(machine, replay, reader.settings());
    status = end.parted ? 2 : end.status;
    if (why) *why = end.parted.value_or("");
    return screenDigest(machine.display);
}

// The title's tune cut off half way, and a walk on Fernmoot cut off.
const char* const kToTheTitleTune =
    "clock 09:00:00.00\nidle\ntype y\nkey Enter\nidle\ntype n\nkey Enter\nwait 1.3\n";
const char* const kOnTheField =
    "clock 09:00:00.00\nidle\ntype n\nkey Enter\nidle\ntype n\nkey Enter\nidle\nwait 0.5\n"
    "key Enter\nidle\nkey Right\nwait 0.2\nkey Right\nwait 0.3\nkey Down\nidle\nkey Down\n"
    "key Left\nidle\n";

TEST(JournalSink, IsToldEveryLineOnceAsTheDemoHasIt) {
    for (const char* script : {kToTheTitleTune, kOnTheField}) {
        const Recorded kept = record(script, skippedCredits(), true);
        const Recorded told = record(script, skippedCredits(), false);
        std::string expected = formatDemo(kept.demo);
        // The journal has everything but a stop from outside.
        if (kept.demo.events.back().kind == DemoEvent::Kind::Stop)
            expected.erase(expected.rfind("stop "));
        EXPECT_EQ(told.journal, expected);
        EXPECT_EQ(kept.journal, told.journal);
        EXPECT_LE(told.keptAtEnd, 1u) << "a journal-only recorder keeps what it told";
    }
}

// Every cut of a journal's last 200 bytes (a writer killed mid-line leaves a
// torn line, dropped on reading) continues at the screen the journal's replay
// reaches, plays on, and leaves one demo of the whole run that replays to the
// continued run's last screen; its journal is that demo but for its stop.
TEST(ContinuedRun, EveryCutOfAJournalsEndContinuesWhereItsReplayIs) {
    const testing::ScratchFolder scratch;
    const std::string path = (scratch.path() / "journal.vqd").string();
    for (const char* script : {kToTheTitleTune, kOnTheField}) {
        const Recorded run = record(script, skippedCredits(), true);
        const std::map<size_t, std::string> screens = screensAtEachCount(formatDemo(run.demo));
        const std::string& journal = run.journal;
        ASSERT_GT(journal.size(), 400u);
        size_t checked = 0;
        for (size_t cut = journal.size() - 200; cut <= journal.size(); ++cut) {
            std::ofstream(path, std::ios::binary) << journal.substr(0, cut);
            const Continued c = continueFrom(path, "idle\nwait 0.4\nkey Esc\nidle\n");
            ASSERT_TRUE(c.handedOver) << "cut at " << cut;
            // Only whole lines are read: as many events as end before the cut.
            const std::string kept = journal.substr(0, journal.rfind('\n', cut - 1) + 1);
            size_t events = 0;
            for (size_t at = formatDemoHeader(run.demo.settings).size(); at < kept.size(); ++at)
                events += kept[at] == '\n';
            ASSERT_EQ(c.journalEvents, events) << "cut at " << cut;
            if (const auto screen = screens.find(events); screen != screens.end()) {
                EXPECT_EQ(c.screenAtHandOver, screen->second) << "cut at " << cut;
                ++checked;
            }
            EXPECT_EQ(c.wholeRun.substr(0, kept.size()), kept) << "cut at " << cut;
            int status = -1;
            std::string why;
            finalScreenOf(c.wholeRun, status, &why);
            EXPECT_EQ(status, 0) << "cut at " << cut << ": the whole run does not replay: " << why;
            std::string journalOfIt = c.wholeRun;
            if (const size_t stop = journalOfIt.rfind("stop "); stop != std::string::npos)
                journalOfIt.erase(stop);
            EXPECT_EQ(c.journal, journalOfIt) << "cut at " << cut;
        }
        EXPECT_GT(checked, 150u);
    }
}

// The clock goes on from the journal's last reading: the tune cut off plays
// on from where it was, and the continued run's tones are those of the run
// never cut, in the same ticks.
TEST(ContinuedRun, TheClockAndTheTuneGoOnFromWhereTheJournalStopped) {
    const testing::ScratchFolder scratch;
    const std::string path = (scratch.path() / "journal.vqd").string();
    const Recorded run = record(kToTheTitleTune, skippedCredits(), true);
    std::ofstream(path, std::ios::binary) << run.journal;
    double lastSeconds = 0;
    for (const DemoEvent& e : run.demo.events)
        if (e.kind == DemoEvent::Kind::Clock) lastSeconds = e.seconds;
    ToneRecording continuedTones, uncutTones;
    const Continued c = continueFrom(path, "wait 2\n", &continuedTones);
    ASSERT_TRUE(c.handedOver);
    record(std::string(kToTheTitleTune) + "wait 2\n", skippedCredits(), true, &uncutTones);
    const std::string continuedLog = toneLogText(continuedTones);
    const std::string uncutLog = toneLogText(uncutTones);
    ASSERT_GT(continuedTones.entries.size(), 20u);
    EXPECT_EQ(uncutLog.substr(0, continuedLog.size()), continuedLog);
    std::string error;
    const auto whole = parseDemo(c.wholeRun, error);
    ASSERT_TRUE(whole) << error;
    // The first reading after the journal is no earlier than its last.
    const DemoEvent* firstLive = nullptr;
    size_t seen = 0;
    for (const DemoEvent& e : whole->events)
        if (++seen > c.journalEvents && e.kind == DemoEvent::Kind::Clock && !firstLive)
            firstLive = &e;
    ASSERT_NE(firstLive, nullptr);
    EXPECT_GE(firstLive->seconds, lastSeconds);
}

}  // namespace
}  // namespace vq
