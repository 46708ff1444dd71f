// verify --json gives each file's name as a JSON string that reads back as the
// name's own bytes, whatever they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

std::string fileFieldOf(const std::string& json) {
    const std::string start = "{\"file\":";
    const std::size_t end = json.find(",\"valid\":");
    if (json.rfind(start, 0) != 0 || end == std::string::npos) return "(no file field) " + json;
    return json.substr(start.size(), end - start.size());
}

TEST(VerifyJson, FileNamesAreJsonStringsOfTheirBytes) {
    const testing::ScratchFolder scratch;
    const fs::path walk = fs::path(__FILE__).parent_path() / "../demo/fixtures/walk.vqd";
    struct Case {
        std::string name;
        std::string json;
    };
    // A backslash and a control byte were once shown alike; a byte that is no
    // UTF-8 becomes a lone surrogate, a C1 control its escape, other text itself.
    const Case cases[] = {
        {"a\\x01.vqd", R"("a\\x01.vqd")"},
        {"a\x01.vqd", R"("a\u0001.vqd")"},
        {"q\"\x1b[2J\x7f.vqd", R"("q\"\u001b[2J\u007f.vqd")"},
        {"\xe9t\xc3\xa9\xc2\x9b.vqd", R"("\udce9té\u009b.vqd")"},
    };
    for (const Case& c : cases) {
        const std::string path = (scratch.path() / c.name).string();
        fs::copy_file(walk, path);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(runCommandLine({"verify", "--json", "--", path}), 0) << c.json;
        const std::string json = ::testing::internal::GetCapturedStdout();
        const std::string folder = scratch.path().string() + "/";
        EXPECT_EQ(fileFieldOf(json), "\"" + folder + c.json.substr(1)) << c.json;
    }
}

}  // namespace
}  // namespace vq
