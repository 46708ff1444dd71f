// While SDL tries the sound libraries stderr is held: their complaints are
// dropped, and the program's own lines, from any thread, still come out.
#include "platform/sdl/quiet_stderr.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

// write goes past stdio's buffer, so each call reaches the descriptor at once.
void say(const char* line) {
    ASSERT_GT(::write(STDERR_FILENO, line, std::char_traits<char>::length(line)), 0);
}

TEST(QuietStderr, KeepsTheProgramsOwnLinesAndDropsTheRest) {
    const testing::ScratchFolder folder;
    const std::string path = folder.file("stderr");
    // Text still held by stdio must leave before the descriptor is turned to the file, or it would
    // land in the text compared below.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    say("vardenquest: before\n");
    {
        const QuietStderr quiet;
        say("ALSA lib confmisc.c:767:(parse_card) cannot find card '0'\n");
        // The game's thread, while the sound's thread holds stderr.
        std::thread game([] {
            say("vardenquest: the connection to the display was lost\n");
            // One line in two prints: the second piece lacks the program's name, so lines must be
            // judged whole, not write by write.
            std::fprintf(stderr, "vardenquest: %d frames shown", 12);
            std::fprintf(stderr, "; key to screen\n");
        });
        // Joining here fixes the order of the two threads' lines, which the expected text relies
        // on.
        game.join();
        say("Cannot connect to server socket err = No such file or directory\n");
        say("  vardenquest: not at the start of its line\n");
        // Without its newline the line must still come out when the block ends. The next say
        // supplies the newline; a second one would show as an empty line.
        say("vardenquest: no sound device, playing silently (cut short)");
    }
    say("\nvardenquest: after\n");
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_EQ(testing::fileContents(path),
              "vardenquest: before\n"
              "vardenquest: the connection to the display was lost\n"
              "vardenquest: 12 frames shown; key to screen\n"
              "vardenquest: no sound device, playing silently (cut short)\n"
              "vardenquest: after\n");
}

}  // namespace
}  // namespace vq
