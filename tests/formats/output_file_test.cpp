// The one writer every output goes through: whole files or nothing, and a reason.
#include "formats/output_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts direct entries only. Temporary files are included, which is how the tests notice any left
// behind.
int entriesIn(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(OutputFile, ReplacesTheTargetOnlyWhenCommitted) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const fs::path target = folder / "log.txt";
    // The unnamed stream closes at the end of the statement, so "old" is on disk before the writer
    // starts.
    std::ofstream(target) << "old";
    {
        OutputFile file(target.string());
        EXPECT_TRUE(file.write("new "));
        EXPECT_TRUE(file.write("text"));
        // The bytes go to a temporary file in the same folder, and commit() puts that in the
        // target's place. A reader therefore sees the old text or the whole new text, never a
        // part.
        EXPECT_EQ(contents(target), "old");  // nothing shows before the commit
        EXPECT_EQ(entriesIn(folder), 2);     // the target and its temporary file
        EXPECT_TRUE(file.commit()) << file.error();
    }
    EXPECT_EQ(contents(target), "new text");
    EXPECT_EQ(entriesIn(folder), 1);
}

TEST(OutputFile, AFileGivenUpLeavesTheTargetAsItWas) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const fs::path kept = folder / "kept.txt";
    std::ofstream(kept) << "old";
    {
        // Leaving the block destroys the writer without a commit, and its temporary file has to go
        // with it.
        OutputFile abandoned(kept.string());
        abandoned.write("half");
    }  // never committed
    OutputFile failed(kept.string());
    failed.write("half");
    // After fail() the writer refuses further writes and the commit, and error() keeps the reason
    // given here.
    failed.fail("the encoder gave up");
    EXPECT_FALSE(failed.write("more"));
    EXPECT_FALSE(failed.commit());
    EXPECT_EQ(failed.error(), "cannot write " + kept.string() + ": the encoder gave up");
    EXPECT_EQ(contents(kept), "old");
    // The failed writer still exists at this point, so its temporary file was removed before its
    // destructor ran.
    EXPECT_EQ(entriesIn(folder), 1);

    std::string error;
    // The trailing slash makes the path name a folder, so the write has to fail without creating
    // new.txt.
    EXPECT_FALSE(writeWholeFile((folder / "new.txt").string() + "/", "x", error));
    EXPECT_EQ(entriesIn(folder), 1);
}

TEST(OutputFile, FailuresNameThePathAndTheReason) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    struct Case {
        std::string path;
        std::string reason;
    };
    // The cases fail at different stages: the full device opens normally and refuses only the
    // bytes, while a missing parent folder, a folder as target and an empty name leave no file to
    // write to.
    const Case cases[] = {
        {"/dev/full", "No space left on device"},  // found only at the flush
        {(folder / "missing" / "x.png").string(), "No such file or directory"},
        {folder.string(), "Is a directory"},
        {"", "without a name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writeWholeFile(c.path, "bytes", error)) << c.path;
        // For the empty path this checks only the fixed words, so the reason on the next line
        // carries that case.
        EXPECT_NE(error.find("cannot write " + c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(entriesIn(folder), 0);
}

TEST(OutputFile, DevicesAreWrittenInPlaceAndLinksStayLinks) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    std::string error;
    EXPECT_TRUE(writeWholeFile("/dev/null", "gone", error)) << error;
    // Putting a finished file in the target's place would turn the device into a plain file, so
    // its type is checked after the write.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path real = folder / "real.txt", link = folder / "link.txt";
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    EXPECT_TRUE(writeWholeFile(link.string(), "through the link", error)) << error;
    // The link itself must survive and the new bytes must land in the file it points to.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "through the link");

    // A link to a full device fails like the device.
    fs::create_symlink("/dev/full", folder / "full.png");
    EXPECT_FALSE(writeWholeFile((folder / "full.png").string(), "x", error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

}  // namespace
}  // namespace vq
