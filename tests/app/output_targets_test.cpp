// No run writes over another of its outputs or over one of its inputs: every
// such run is refused before it starts, whatever name (a link, "..", a hard
// link) leads to the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "formats/file_system.hpp"
#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

using testing::fileContents;

struct Outcome {
    int status;
    std::string said;
};

Outcome run(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStderr();
    const int status = runCommandLine(args);
    return {status, ::testing::internal::GetCapturedStderr()};
}

// Sets VQ_WRITE_GOLDEN for one run, and puts back what the suite had.
class GoldensRewritten {
public:
    explicit GoldensRewritten(bool on) {
        if (const char* value = std::getenv(kName)) saved_ = value;
        if (on)
            ::setenv(kName, "1", 1);
        else
            ::unsetenv(kName);
    }
    ~GoldensRewritten() {
        if (saved_.empty())
            ::unsetenv(kName);
        else
            ::setenv(kName, saved_.c_str(), 1);
    }
    GoldensRewritten(const GoldensRewritten&) = delete;
    GoldensRewritten& operator=(const GoldensRewritten&) = delete;

private:
    static constexpr const char* kName = "VQ_WRITE_GOLDEN";
    std::string saved_;
};

TEST(OutputTargets, AnOutputOverAnotherOrOverAnInputIsRefusedBeforeTheRun) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string menu = "idle\ntype n\nkey Enter\nidle\n";
    const std::string script = scratch.file("s.vqs");
    std::ofstream(script) << menu;
    const std::string demo = scratch.file("d.vqd");
    ASSERT_EQ(run({"--headless", "--script", script, "--record", demo}).status, 0);
    fs::create_symlink(script, folder / "link.vqs");
    fs::create_hard_link(script, folder / "hard.vqs");
    fs::create_directory(folder / "sub");
    // A link to a file no run has made yet: the first output makes it, and the
    // second would write through the link over it.
    fs::create_symlink("new.vqd", folder / "to-new");
    fs::create_symlink("to-new", folder / "to-to-new");
    // A script that matches itself, and one whose shot lands on it.
    const std::string selfMatch = scratch.file("m.vqs");
    std::ofstream(selfMatch) << menu << "match m.vqs\n";
    const std::string shotOverScript = scratch.file("shot.txt");
    std::ofstream(shotOverScript) << menu << "shot shot\n";
    const std::string matched = scratch.file("a.vqs");
    std::ofstream(matched) << menu << "match a.png\n";
    const std::string tones = scratch.file("x"), out = folder.string();

    struct Case {
        std::vector<std::string> args;
        bool rewritingGoldens;
        std::string named;
    };
    const Case cases[] = {
        {{"--script", script, "--record", tones, "--tone-log", tones},
         false,
         "--record " + tones + " and --tone-log " + tones + " are one file"},
        {{"--script", script, "--record", tones, "--wav", tones}, false, "and --wav"},
        {{"--script", script, "--record", scratch.file("new.vqd"), "--wav",
          scratch.file("to-to-new")},
         false,
         "--record " + scratch.file("new.vqd") + " and --wav " + scratch.file("to-to-new") +
             " are one file"},
        {{"--script", script, "--record", script},
         false,
         "--record " + script + " would overwrite --script " + script},
        {{"--script", script, "--tone-log", scratch.file("link.vqs")},
         false,
         "would overwrite --script"},
        {{"--script", script, "--wav", scratch.file("hard.vqs")},
         false,
         "would overwrite --script"},
        {{"--script", script, "--record", scratch.file("sub/../s.vqs")},
         false,
         "would overwrite --script"},
        {{"--replay", demo, "--wav", demo}, false, "--wav " + demo + " would overwrite --replay"},
        {{"--script", selfMatch}, true, "script line 5: match " + selfMatch + " would overwrite"},
        {{"--script", shotOverScript, "--out", out},
         false,
         "script line 5: shot shot " + shotOverScript + " would overwrite --script"},
        {{"--script", matched, "--record", scratch.file("a.png")},
         false,
         "--record " + scratch.file("a.png") + " would overwrite script line 5: match"},
        {{"--script", matched, "--record", scratch.file("a.actual.png")},
         false,
         "--record " + scratch.file("a.actual.png") + " and script line 5: match"},
    };
    const std::string demoBytes = fileContents(demo);
    for (const Case& c : cases) {
        const GoldensRewritten goldens(c.rewritingGoldens);
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome refused = run(args);
        EXPECT_EQ(refused.status, 2) << c.named;
        EXPECT_EQ(refused.said.find("vardenquest: "), 0u) << refused.said;
        EXPECT_NE(refused.said.find(c.named), std::string::npos) << refused.said;
        EXPECT_EQ(std::count(refused.said.begin(), refused.said.end(), '\n'), 1) << refused.said;
    }
    EXPECT_EQ(fileContents(script), menu);
    EXPECT_EQ(fileContents(selfMatch), menu + "match m.vqs\n");
    EXPECT_EQ(fileContents(demo), demoBytes);
    EXPECT_FALSE(fs::exists(tones));
    EXPECT_FALSE(fs::exists(folder / "new.vqd"));
}

// The same name twice is one output, not two; a shot of a replayed demo that
// would land on an input stops the replay when it comes.
TEST(OutputTargets, OneOutputNamedTwiceRunsAndAReplayedShotIsChecked) {
    const testing::ScratchFolder scratch;
    const std::string script = scratch.file("twice.vqs");
    std::ofstream(script) << "idle\nshot menu\nmatch menu.png\nshot menu\nmatch menu.png\n"
                             "type n\nkey Enter\nidle\n";
    {
        const GoldensRewritten goldens(true);
        const Outcome twice =
            run({"--headless", "--script", script, "--out", scratch.path().string()});
        EXPECT_EQ(twice.status, 2) << twice.said;  // the shot lands on the match's image
        EXPECT_NE(twice.said.find("shot menu " + scratch.file("menu.png") + " and script line 3"),
                  std::string::npos)
            << twice.said;
    }
    const std::string shots = scratch.file("shots");
    std::ofstream(script) << "idle\nshot menu\nshot menu\nmatch menu.png\nmatch menu.png\n"
                             "type n\nkey Enter\nidle\n";
    {
        const GoldensRewritten goldens(true);
        const Outcome twice = run({"--headless", "--script", script, "--out", shots});
        EXPECT_EQ(twice.status, 0) << twice.said;
    }

    // The demo's own shot "menu" would be written over the demo, menu.txt.
    const std::string demo = scratch.file("shots/menu.txt");
    std::ofstream(script) << "idle\nshot menu\ntype n\nkey Enter\nidle\n";
    ASSERT_EQ(run({"--headless", "--script", script, "--record", demo}).status, 0);
    const std::string demoBytes = fileContents(demo);
    const Outcome replay = run({"--headless", "--replay", demo, "--out", shots});
    EXPECT_EQ(replay.status, 1);
    EXPECT_NE(replay.said.find("shot menu: shot menu " + scratch.file("shots/menu.txt") +
                               " would overwrite --replay"),
              std::string::npos)
        << replay.said;
    EXPECT_EQ(fileContents(demo), demoBytes);
}

// A target that cannot be a file is refused before the run: a pipe nobody reads
// would hold the run for ever.
TEST(OutputTargets, APipeOrADeviceIsNoTarget) {
    const testing::ScratchFolder scratch;
    const std::string script = scratch.file("s.vqs"), pipe = scratch.file("pipe");
    std::ofstream(script) << "idle\n";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& target : {pipe, std::string("/dev/zero")}) {
        for (const char* option : {"--record", "--tone-log", "--wav"}) {
            const Outcome refused = run({"--headless", "--script", script, option, target});
            EXPECT_EQ(refused.status, 2);
            EXPECT_NE(refused.said.find(std::string(option) + " " + target +
                                        " is a pipe or a device, not a file"),
                      std::string::npos)
                << refused.said;
        }
    }
}

// What a killed run left beside the files this one writes is cleared away, and
// only that: a player's file of a name like a temporary's stays.
TEST(OutputTargets, ARunRemovesTheTemporariesAKilledRunLeft) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string script = scratch.file("s.vqs");
    std::ofstream(script) << "idle\n";
    fs::create_directories(folder / "shots");
    fs::create_directories(folder / "logs");
    const fs::path leftovers[] = {folder / "shots" / ".vardenquest-00000000deadbeef.part",
                                  folder / "logs" / ".vardenquest-0123456789abcdef.part"};
    const fs::path notes = folder / "shots" / ".notes.part-1234abcd";
    for (const fs::path& file : {leftovers[0], leftovers[1], notes}) {
        // Made as the writer makes its temporaries (with their mark), or by the player.
        std::error_code error;
        if (file == notes)
            std::ofstream(file) << "mine";
        else
            std::fclose(createExclusive(file.string(), error));
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    EXPECT_EQ(run({"--headless", "--script", script, "--out", scratch.file("shots"), "--tone-log",
                   scratch.file("logs/tones.log")})
                  .status,
              0);
    for (const fs::path& leftover : leftovers) EXPECT_FALSE(fs::exists(leftover)) << leftover;
    EXPECT_TRUE(fs::exists(notes));
}

}  // namespace
}  // namespace vq
