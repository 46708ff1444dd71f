// A WAV file is streamed: its header promises the length before the first sample,
// and a file that did not get every sample it promised is not left behind.
#include "formats/wav_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace vq {
namespace {

namespace fs = std::filesystem;

TEST(WavFile, StreamsBlocksUnderTheHeaderItPromised) {
    const testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    const std::vector<int16_t> block(1000, -2);

    const std::string whole = (folder / "whole.wav").string();
    WavFile wav(whole, 3000, 48000);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(wav.write(block.data(), block.size()));
    EXPECT_TRUE(wav.commit()) << wav.error();
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 44u + 6000u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(static_cast<unsigned char>(bytes[40]) | static_cast<unsigned char>(bytes[41]) << 8,
              6000);
    EXPECT_EQ(bytes.substr(44, 2), std::string("\xfe\xff", 2));

    const std::string shortFile = (folder / "short.wav").string();
    WavFile cut(shortFile, 3000, 48000);
    cut.write(block.data(), block.size());
    EXPECT_FALSE(cut.commit());
    EXPECT_EQ(cut.error(), "cannot write " + shortFile + ": fewer samples than the header holds");

    const std::string longFile = (folder / "long.wav").string();
    WavFile over(longFile, 500, 48000);
    EXPECT_FALSE(over.write(block.data(), block.size()));
    EXPECT_FALSE(over.commit());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);  // whole.wav alone
}

}  // namespace
}  // namespace vq
