// The journal of the window's run in the state folder: replaced only by a run
// that has begun, set aside when it does not replay, told of in one line.
#include "app/cli/run_journal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "formats/file_system.hpp"
#include "formats/input_file.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
    std::string text, error;
    return readWholeFile(path.string(), text, error) ? text : "";
}

// The state folder under the test's scratch folder, for the test's length.
class StateFolder {
public:
    StateFolder() {
        setenv("XDG_STATE_HOME", scratch_.path().string().c_str(), 1);
        fs::create_directories(folder());
    }
    ~StateFolder() { unsetenv("XDG_STATE_HOME"); }
    fs::path folder() const { return scratch_.path() / "vardenquest"; }
    fs::path journal() const { return folder() / "journal.vqd"; }
    fs::path file(const std::string& name) const { return scratch_.path() / name; }

private:
    testing::ScratchFolder scratch_;
};

DemoEvent eventOf(DemoEvent::Kind kind, uint64_t call) {
    DemoEvent e;
    e.kind = kind;
    e.call = call;
    e.seconds = static_cast<double>(call);
    if (kind == DemoEvent::Kind::Key) e.key = Keystroke{'n', 0x31};
    return e;
}

int linesOf(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

const char* const kUnfinished =
    "vardenquest demo 2\npace 0 ce56f20f\nsteps 185 c4aa1657\nlevel 0 70e3c7be\n"
    "sound asked 17c19723\ncredits skipped e65d873e\ntime 0 09:00:00.00\nkey 4 0x0p+0 n\n"
    "key 4 0x0p+0 Enter\n";

// A new run leaves the unfinished one in place until its first key; then its
// journal is the journal, and when it ends by itself nothing is left to continue.
TEST(RunJournal, ANewRunReplacesTheUnfinishedOneAtItsFirstKey) {
    const StateFolder state;
    std::ofstream(state.journal()) << kUnfinished;
    ::testing::internal::CaptureStderr();
    {
        RunJournal journal(true, false);
        EXPECT_TRUE(journal.unfinished());
        DemoEventSink* sink = journal.begin(DemoSettings{}, false);
        ASSERT_NE(sink, nullptr);
        sink->settled(eventOf(DemoEvent::Kind::Clock, 1));
        journal.syncNow();
        EXPECT_EQ(contentsOf(state.journal()), kUnfinished);
        sink->settled(eventOf(DemoEvent::Kind::Key, 2));
        sink->settled(eventOf(DemoEvent::Kind::Stop, 3));  // a stop leaves it to go on with
        journal.syncNow();
        const std::string now = contentsOf(state.journal());
        EXPECT_EQ(now.rfind("vardenquest demo ", 0), 0u);
        EXPECT_NE(now.find("\nclock 1 0x1p+0\nkey 2 0x1p+1 n\n"), std::string::npos) << now;
        EXPECT_EQ(now.find("stop"), std::string::npos) << now;
    }
    EXPECT_FALSE(fs::exists(state.folder() / "journal-next.vqd"));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "vardenquest: the last run was not finished: 'vardenquest --continue' goes on with "
              "it\n");
    // The stopped run is the one to continue now; one that ends by itself is not.
    ::testing::internal::CaptureStderr();
    {
        RunJournal journal(true, false);
        EXPECT_TRUE(journal.unfinished());
        DemoEventSink* sink = journal.begin(DemoSettings{}, false);
        sink->settled(eventOf(DemoEvent::Kind::Key, 1));
        sink->settled(eventOf(DemoEvent::Kind::Exit, 2));
    }
    ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(RunJournal(true, false).unfinished());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(RunJournal(false, true).unfinished());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vardenquest: there is no unfinished run to continue: a new run starts\n");
}

// A run that never had a key leaves the journal as it was, and nothing beside it.
TEST(RunJournal, ARunWithoutAKeyLeavesTheJournalAlone) {
    const StateFolder state;
    std::ofstream(state.journal()) << kUnfinished;
    ::testing::internal::CaptureStderr();
    {
        RunJournal journal(true, false);
        DemoEventSink* sink = journal.begin(DemoSettings{}, false);
        sink->settled(eventOf(DemoEvent::Kind::Clock, 1));
        sink->settled(eventOf(DemoEvent::Kind::Stop, 2));
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(contentsOf(state.journal()), kUnfinished);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(state.folder()), {}).size(), 2u)
        << "the journal and its lock, nothing more";
}

// One program at a time keeps the journal; the other plays on without one.
TEST(RunJournal, ASecondProgramKeepsNone) {
    const StateFolder state;
    ::testing::internal::CaptureStderr();
    RunJournal first(true, false);
    ASSERT_NE(first.begin(DemoSettings{}, false), nullptr);
    // The lock is the program's, so a second program is played by a second
    // lock of the file: flock locks of two opens of one file exclude each other.
    RunJournal second(true, false);
    EXPECT_EQ(second.begin(DemoSettings{}, false), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vardenquest: another Vardenquest that is running keeps the journal: this run "
              "keeps none\n");
}

struct HeadlessRun {
    int status;
    std::string said;
};

HeadlessRun continueHeadless(const StateFolder& state, const std::string& script,
                             const std::string& record) {
    const fs::path scriptPath = state.file("on.vqs");
    std::ofstream(scriptPath) << script;
    ::testing::internal::CaptureStderr();
    std::vector<std::string> args = {"--headless",        "--continue", "--script",
                                     scriptPath.string(), "--out",      state.file("").string()};
    if (!record.empty()) args.insert(args.end(), {"--record", record});
    const int status = runCommandLine(args);
    return {status, ::testing::internal::GetCapturedStderr()};
}

// A journal that cannot be read, or that its run parts from, is kept under
// another name with one line saying why, and a new run is played instead.
TEST(RunJournal, AJournalThatDoesNotReplayIsSetAside) {
    const StateFolder state;
    const std::string damaged[] = {
        "vardenquest demo 99\nthe rest\n",
        std::string(kUnfinished) + "key 4 0x0p+0 Hyper\nclock 5 0x0p+0\n",
        // A key the run never gets to read: the game waits for it past the journal's end.
        std::string(kUnfinished) + "key 9999 0x1p+0 y\nclock 9999 0x1p+0\n",
    };
    const std::string why[] = {"demo line 1: demo version \"99\" is not one this game reads",
                               "demo line 10: unknown key \"Hyper\"", "demo line 11: expected"};
    for (int n = 0; n < 3; ++n) {
        std::ofstream(state.journal()) << damaged[n];
        const HeadlessRun run = continueHeadless(state, "idle\nshot new\n", "");
        const fs::path aside = state.folder() / ("set-aside-" + std::to_string(n + 1) + ".vqd");
        EXPECT_EQ(contentsOf(aside), damaged[n]);
        EXPECT_FALSE(fs::exists(state.journal()));
        EXPECT_EQ(linesOf(run.said), 1) << run.said;
        EXPECT_EQ(
            run.said.rfind("vardenquest: the unfinished run cannot be continued (" + why[n], 0), 0u)
            << run.said;
        EXPECT_NE(run.said.find("it is kept as " + aside.string() + ", and a new run starts"),
                  std::string::npos)
            << run.said;
        // The new run is the game's own from its start: the sound question.
        EXPECT_EQ(run.status, 0) << run.said;
        EXPECT_EQ(contentsOf(state.file("new.txt")).rfind("Sound? <y/n>", 0), 0u);
    }
}

// A script plays on from the journal, and the run it records is the whole run.
TEST(RunJournal, AScriptGoesOnFromTheJournal) {
    const StateFolder state;
    std::ofstream(state.journal()) << kUnfinished;
    const std::string whole = state.file("whole.vqd").string();
    const HeadlessRun run = continueHeadless(
        state, "idle\nshot story\ntype n\nkey Enter\nidle\nkey Up\nkey Enter\nend\n", whole);
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_EQ(run.said, "");
    // The journal's n answered the sound question: the story's is asked.
    EXPECT_NE(contentsOf(state.file("story.txt")).find("story"), std::string::npos)
        << contentsOf(state.file("story.txt"));
    // The journal's lines, in the newest version of the format.
    const std::string demo = contentsOf(whole);
    const std::string journalLines = std::string(kUnfinished).substr(19);
    EXPECT_EQ(demo.substr(0, 19), "vardenquest demo " + std::to_string(kDemoVersion) + "\n");
    EXPECT_EQ(demo.substr(19, journalLines.size()), journalLines);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCommandLine({"verify", whole}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("ended: Quit in the menu"),
              std::string::npos);
    EXPECT_EQ(contentsOf(state.journal()), kUnfinished) << "a script keeps no journal";
}

}  // namespace
}  // namespace vq
