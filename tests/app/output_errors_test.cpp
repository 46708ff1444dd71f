// Every tool that writes a file says so when the write fails, and fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "support/scratch_folder.hpp"
#include "support/standard_output_to.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

struct FailedWrite {
    std::vector<std::string> args;
    int status;
};

TEST(OutputErrors, AFullDiskIsReportedByEveryTool) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    fs::create_directories(folder / "shots");
    const std::string script = (folder / "shot.vqs").string();
    std::ofstream(script) << "idle\nshot full\n";
    // Every file lands on a full device: the standard output, pointed at one,
    // for the shot's picture through a link.
    fs::create_symlink("/dev/stdout", folder / "shots" / "full.png");
    const std::string shots = (folder / "shots").string();
    auto runToFullDevice = [](const std::vector<std::string>& args, std::string& said) {
        ::testing::internal::CaptureStderr();
        int status = 0;
        {
            const testing::StandardOutputTo full("/dev/full");
            status = runCommandLine(args);
        }
        said = ::testing::internal::GetCapturedStderr();
        return status;
    };

    const FailedWrite cases[] = {
        // One failure, one status, whichever tool met it.
        {{"draw", "-o", "/dev/stdout", "R10"}, 1},
        {{"picture", "credits-logo", "-o", "/dev/stdout"}, 1},
        {{"picture", "credits-logo", "--icon", "32", "-o", "/dev/stdout"}, 1},
        {{"tune", "--tone-log", "/dev/stdout", "CDE"}, 1},
        {{"tune", "--wav", "/dev/stdout", "CDE"}, 1},
        {{"--headless", "--script", script, "--out", shots}, 1},
    };
    for (const FailedWrite& c : cases) {
        std::string said;
        const int status = runToFullDevice(c.args, said);
        EXPECT_EQ(status, c.status) << c.args[0] << ' ' << c.args[1];
        EXPECT_NE(said.find("cannot write "), std::string::npos) << said;
        EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;  // one line only
    }

    // A shot is written while the game goes on, yet its failure names its own line
    // (a folder where its picture would go fails it at once).
    fs::create_directory(folder / "shots" / "folder.png");
    std::ofstream(script)
        << "idle\nshot folder\ntype n\nkey Enter\nidle\ntype n\nkey Enter\nidle\n";
    std::string told;
    EXPECT_EQ(runToFullDevice({"--headless", "--script", script, "--out", shots}, told), 1);
    EXPECT_EQ(told.rfind("script line 2: shot: cannot write ", 0), 0) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;

    // The files written at the end of a headless run that otherwise went well (to
    // the title's tune) fail it with status 1.
    std::ofstream(script) << "idle\ntype y\nkey Enter\nidle\ntype n\nkey Enter\nidle\n";
    for (const char* option : {"--tone-log", "--wav", "--record"}) {
        std::string said;
        EXPECT_EQ(runToFullDevice({"--headless", "--script", script, option, "/dev/stdout"}, said),
                  1)
            << option;
        EXPECT_NE(said.find("cannot write /dev/stdout: No space"), std::string::npos) << option;
    }
}

// A replay that went well but lost one of its shots ends with 1.
TEST(OutputErrors, ALostReplayShotEndsWithOne) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string script = (folder / "menu.vqs").string();
    std::ofstream(script) << "idle\ntype n\nkey Enter\nidle\n";
    const std::string demo = (folder / "menu.vqd").string();

    ASSERT_EQ(runCommandLine({"--headless", "--script", script, "--record", demo}), 0);
    fs::create_directories(folder / "frames");
    fs::create_symlink("/dev/full", folder / "frames" / "every-0000.png");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runCommandLine({"--headless", "--replay", demo, "--shot-every", "1", "--out",
                              (folder / "frames").string()}),
              1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("shot every-0000: cannot write "), std::string::npos) << said;
}

}  // namespace
}  // namespace vq
