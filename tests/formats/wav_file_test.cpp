// A WAV file is streamed as its samples come, and its header tells how many came;
// a file given up is not left behind.
#include "formats/wav_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"
#include "support/standard_output_to.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t sizeAt(const std::string& bytes, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(WavFile, StreamsBlocksAndTellsTheirLengthInTheHeader) {
    const testing::ScratchFolder scratch;
    const std::vector<int16_t> block(1000, -2);
    const std::string whole = scratch.file("whole.wav");
    {
        WavFile wav(whole, 48000);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(wav.write(block.data(), block.size()));
        EXPECT_FALSE(fs::exists(whole));  // nothing shows before the commit
        EXPECT_TRUE(wav.commit()) << wav.error();
    }
    const std::string bytes = bytesOf(whole);
    ASSERT_EQ(bytes.size(), 44u + 6000u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(sizeAt(bytes, 4), 36u + 6000u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(sizeAt(bytes, 40), 6000u);
    EXPECT_EQ(sizeAt(bytes, 24), 48000u);
    EXPECT_EQ(bytes.substr(44, 2), std::string("\xfe\xff", 2));

    // Given up halfway: neither the file nor its temporary stays.
    const std::string lost = scratch.file("lost.wav");
    {
        WavFile wav(lost, 48000);
        wav.write(block.data(), block.size());
        wav.abandon("the run failed");
        EXPECT_FALSE(wav.commit());
        EXPECT_EQ(wav.error(), "cannot write " + lost + ": the run failed");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1);  // whole.wav alone
}

// To standard output the header is right too: the samples wait in a scratch
// file until the end.
TEST(WavFile, StandardOutputGetsTheWholeFile) {
    const testing::ScratchFolder scratch;
    const std::string out = scratch.file("out.wav");
    const std::vector<int16_t> block(5000, 7);
    std::ofstream(out) << "";
    {
        const testing::StandardOutputTo file(out);
        WavFile wav("/dev/stdout", 8000);
        EXPECT_TRUE(wav.write(block.data(), block.size()));
        EXPECT_TRUE(wav.write(block.data(), 10));
        EXPECT_TRUE(wav.commit()) << wav.error();
    }
    const std::string bytes = bytesOf(out);
    ASSERT_EQ(bytes.size(), 44u + 10020u);
    EXPECT_EQ(sizeAt(bytes, 40), 10020u);
    EXPECT_EQ(bytes.substr(44, 2), std::string("\x07\x00", 2));
}

}  // namespace
}  // namespace vq
