/*
 * Checks how FileLines splits a file into lines and what it does with one over its byte limit.
 * linesOf writes the given bytes to a temporary file, reads it back through open and next until
 * End, and marks each line reported as TooLong, so that a test compares a plain list. Paths that
 * cannot be read as a file are refused at open, before a line is asked for.
 */
#include "formats/input_lines.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vq {
namespace {

// Every line of a file as the reader gives it, "!" before one too long.
std::vector<std::string> linesOf(const std::string& bytes, size_t maxLineBytes) {
    const std::string path = testing::TempDir() + "input_lines_test.txt";
    // Binary mode keeps each \r\n exactly as the bytes given.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    EXPECT_EQ(std::fclose(f), 0);
    FileLines lines(path, maxLineBytes);
    std::string error, line;
    EXPECT_TRUE(lines.open(error)) << error;
    std::vector<std::string> got;
    for (;;) {
        const LineSource::Got what = lines.next(line, error);
        if (what == LineSource::Got::End) break;
        EXPECT_NE(what, LineSource::Got::Failed) << error;
        got.push_back(what == LineSource::Got::TooLong ? "!" + line : line);
    }
    std::filesystem::remove(path);
    return got;
}

TEST(FileLines, LinesAsWrittenOnEitherSystemAndBoundedInLength) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(linesOf("", 8), Lines{});
    EXPECT_EQ(linesOf("a\nbb\r\n\n", 8), (Lines{"a", "bb", ""}));
    EXPECT_EQ(linesOf("last without end", 16), Lines{"last without end"});
    // The limit counts a line without its ending: eight digits before \r\n fit, nine are cut to
    // eight and marked, and of two \r only the one next to \n is dropped.
    EXPECT_EQ(linesOf("12345678\r\n123456789\n1234567\r\r\n", 8),
              (Lines{"12345678", "!12345678", "1234567\r"}));
    // Lines across the blocks the file is read in, and one far longer than them.
    const std::string longLine(200000, 'x');
    EXPECT_EQ(linesOf("a\n" + longLine + "\nb", 1024),
              (Lines{"a", "!" + longLine.substr(0, 1024), "b"}));
    // The second line fills bytes 65531 to 65550, so it lies across 65536.
    const std::string across = std::string(65530, 'y') + "\n" + std::string(20, 'z') + "\n";
    EXPECT_EQ(linesOf(across, 70000), (Lines{std::string(65530, 'y'), std::string(20, 'z')}));
}

TEST(FileLines, AFolderOrAMissingFileIsRefused) {
    std::string error;
    FileLines folder(testing::TempDir(), 8);
    EXPECT_FALSE(folder.open(error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    FileLines missing(testing::TempDir() + "no-such-file", 8);
    EXPECT_FALSE(missing.open(error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace vq
