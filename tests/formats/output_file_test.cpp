// The one writer every output goes through: whole files or nothing, and a reason.
#include "formats/output_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"
#include "support/standard_output_to.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

using testing::fileContents;

// Counts the direct entries, hidden ones included; the empty braces become the end iterator. The
// tests use it to find temporaries left behind.
int entriesIn(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(OutputFile, ReplacesTheTargetOnlyWhenCommitted) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const fs::path target = folder / "log.txt";
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before the writer starts.
    std::ofstream(target) << "old";
    {
        OutputFile file(target.string());
        EXPECT_TRUE(file.write("new "));
        EXPECT_TRUE(file.write("text"));
        EXPECT_EQ(fileContents(target), "old");  // nothing shows before the commit
        EXPECT_EQ(entriesIn(folder), 3);         // the target, its temporary and their claim
        EXPECT_TRUE(file.commit()) << file.error();
    }
    EXPECT_EQ(fileContents(target), "new text");
    EXPECT_EQ(entriesIn(folder), 1);
}

// Two ways to give up: destroying the writer without a commit, and calling fail, after which write
// and commit return false and error gives the reason behind the path.
TEST(OutputFile, AFileGivenUpLeavesTheTargetAsItWas) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const fs::path kept = folder / "kept.txt";
    std::ofstream(kept) << "old";
    {
        OutputFile abandoned(kept.string());
        abandoned.write("half");
    }  // never committed
    OutputFile failed(kept.string());
    failed.write("half");
    failed.fail("the encoder gave up");
    EXPECT_FALSE(failed.write("more"));
    EXPECT_FALSE(failed.commit());
    EXPECT_EQ(failed.error(), "cannot write " + kept.string() + ": the encoder gave up");
    EXPECT_EQ(fileContents(kept), "old");
    // Counted while the failed writer is still alive, so its temporary has to go when it fails,
    // not first in its destructor.
    EXPECT_EQ(entriesIn(folder), 1);

    std::string error;
    // The trailing slash makes the path name a folder that does not exist, so the write is
    // refused, and nothing may appear under the name without the slash either.
    EXPECT_FALSE(writeWholeFile((folder / "new.txt").string() + "/", "x", error));
    EXPECT_EQ(entriesIn(folder), 1);
}

TEST(OutputFile, FailuresNameThePathAndTheReason) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string pipe = (folder / "pipe.png").string();
    // Nobody has this pipe open for reading, so a plain open for writing would block.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(folder / "missing" / "x.png").string(), "No such file or directory"},
        {folder.string(), "Is a directory"},
        {"", "without a name"},
        // A pipe nobody reads would hold the run for ever; a device is no file.
        {pipe, "a pipe or a device, not a file"},
        {"/dev/full", "a pipe or a device, not a file"},
        {"/dev/null", "a pipe or a device, not a file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writeWholeFile(c.path, "bytes", error)) << c.path;
        EXPECT_NE(error.find("cannot write " + c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(entriesIn(folder), 1);  // the pipe alone
}

// /dev/stdout can be written even when it leads to /dev/null, a device refused above under its own
// name. A link is followed: the file it points to gets the new bytes.
TEST(OutputFile, StandardOutputIsWrittenInPlaceAndLinksStayLinks) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    std::string error;
    {
        const testing::StandardOutputTo null("/dev/null");
        EXPECT_TRUE(writeWholeFile("/dev/stdout", "gone", error)) << error;
    }
    {
        // Found only at the flush.
        const testing::StandardOutputTo full("/dev/full");
        // /dev/full can be opened but fails writes for lack of space, and buffered text meets that
        // only when flushed, so success cannot be told from the buffered write alone.
        EXPECT_FALSE(writeWholeFile("/dev/stdout", "lost", error));
        EXPECT_NE(error.find("cannot write /dev/stdout: No space left on device"),
                  std::string::npos)
            << error;
    }

    const fs::path real = folder / "real.txt", link = folder / "link.txt";
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    EXPECT_TRUE(writeWholeFile(link.string(), "through the link", error)) << error;
    // Renaming a temporary onto the link's own path would have replaced the link with a plain
    // file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fileContents(real), "through the link");
}

// The temporary's name is as short whatever the target is called, so every
// legal name can be written, and replaced.
TEST(OutputFile, TheLongestLegalNameIsWritten) {
    const testing::ScratchFolder scratch;
    // 255 bytes is the longest file name on the usual Linux file systems, so a temporary named
    // after the target plus a suffix would not fit. The subtraction leaves room for .txt: 251 + 4
    // = 255.
    for (const std::size_t length : {241, 255}) {
        const fs::path target = scratch.path() / std::string(length - 4, 'n').append(".txt");
        // The second pass writes over the first one's file, so replacing is covered as well as
        // creating.
        for (const char* text : {"first", "second"}) {
            std::string error;
            EXPECT_TRUE(writeWholeFile(target.string(), text, error)) << length << ' ' << error;
            EXPECT_EQ(fileContents(target), text);
        }
    }
    EXPECT_EQ(entriesIn(scratch.path()), 2);
}

// An empty string means the folder can be written. The trial must leave no entry behind, and a
// missing folder gives a reason.
TEST(OutputFile, AFolderIsTriedForWriting) {
    const testing::ScratchFolder scratch;
    EXPECT_EQ(folderWriteProblem(scratch.path().string()), "");
    EXPECT_EQ(entriesIn(scratch.path()), 0);
    EXPECT_NE(folderWriteProblem((scratch.path() / "missing").string()), "");
}

}  // namespace
}  // namespace vq
