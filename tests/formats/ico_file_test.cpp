#include "formats/ico_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/png_file.hpp"
#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

uint32_t little(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
    return value;
}

// Every pixel a colour of its own place, and the top left corner and the
// bottom right wholly transparent.
RgbaImage pattern(int side) {
    RgbaImage image{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * side + x) * 4];
            const bool clear = (x == 0 && y == 0) || (x == side - 1 && y == side - 1);
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>(x + y);
            p[3] = clear ? 0 : static_cast<uint8_t>(128 + (x % 2) * 127);
        }
    return image;
}

struct Entry {
    int side;
    uint32_t size, offset;
};

// The directory, and each entry's bytes as Windows reads them: a bitmap's
// header, its colour rows from the bottom up as blue, green, red, alpha, its
// mask rows padded to four bytes with a bit set for each transparent pixel;
// the 256 a PNG of the same pixels. A side of 33 spills the mask into a second
// four bytes a row.
TEST(IcoFile, BitmapsFromTheBottomRowUpWithTheirMaskAndThe256AsAPng) {
    const testing::ScratchFolder scratch;
    const std::vector<RgbaImage> images = {pattern(2), pattern(33), pattern(256)};
    std::string error;
    ASSERT_TRUE(writeIco(scratch.file("icon.ico"), images, error)) << error;
    const std::string file = testing::fileContents(scratch.file("icon.ico"));
    ASSERT_GE(file.size(), 6u + 3 * 16);
    EXPECT_EQ(little(file, 0, 2), 0u);
    EXPECT_EQ(little(file, 2, 2), 1u);
    ASSERT_EQ(little(file, 4, 2), 3u);
    std::vector<Entry> entries;
    uint32_t next = 6 + 3 * 16;
    for (int i = 0; i < 3; ++i) {
        const size_t at = 6 + 16 * static_cast<size_t>(i);
        const int side = images[i].width;
        EXPECT_EQ(little(file, at, 1), side == 256 ? 0u : uint32_t(side)) << side;
        EXPECT_EQ(little(file, at + 1, 1), side == 256 ? 0u : uint32_t(side)) << side;
        EXPECT_EQ(little(file, at + 2, 2), 0u);
        EXPECT_EQ(little(file, at + 4, 2), 1u);
        EXPECT_EQ(little(file, at + 6, 2), 32u);
        entries.push_back({side, little(file, at + 8, 4), little(file, at + 12, 4)});
        EXPECT_EQ(entries.back().offset, next) << side;
        next += entries.back().size;
    }
    EXPECT_EQ(next, file.size());

    for (const Entry& entry : {entries[0], entries[1]}) {
        const auto side = static_cast<uint32_t>(entry.side);
        const uint32_t maskRow = side <= 32 ? 4 : 8;
        const size_t at = entry.offset;
        ASSERT_EQ(entry.size, 40 + side * side * 4 + maskRow * side);
        EXPECT_EQ(little(file, at, 4), 40u);
        EXPECT_EQ(little(file, at + 4, 4), side);
        EXPECT_EQ(little(file, at + 8, 4), side * 2);
        EXPECT_EQ(little(file, at + 12, 2), 1u);
        EXPECT_EQ(little(file, at + 14, 2), 32u);
        EXPECT_EQ(little(file, at + 16, 4), 0u);
        const RgbaImage& image = entry.side == 2 ? images[0] : images[1];
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x) {
                const uint8_t* p = &image.rgba[(y * side + x) * 4];
                const size_t pixel = at + 40 + ((side - 1 - y) * side + x) * 4;
                ASSERT_EQ(little(file, pixel, 4),
                          uint32_t(p[2]) | p[1] << 8 | p[0] << 16 | uint32_t(p[3]) << 24)
                    << side << ": " << x << "," << y;
                const size_t maskByte =
                    at + 40 + side * side * 4 + (side - 1 - y) * maskRow + x / 8;
                EXPECT_EQ((little(file, maskByte, 1) >> (7 - x % 8)) & 1, p[3] == 0 ? 1u : 0u)
                    << side << ": " << x << "," << y;
            }
    }

    const std::string png = file.substr(entries[2].offset, entries[2].size);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::filesystem::path pngPath = scratch.path() / "256.png";
    ASSERT_TRUE(writeWholeFile(pngPath.string(), png, error)) << error;
    RgbImage decoded;
    ASSERT_TRUE(readPng(pngPath.string(), decoded, error)) << error;
    ASSERT_EQ(decoded.width, 256);
    ASSERT_EQ(decoded.height, 256);
    const size_t probe = (static_cast<size_t>(200) * 256 + 3) * 4;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(decoded.rgb[(static_cast<size_t>(200) * 256 + 3) * 3 + k],
                  images[2].rgba[probe + k]);
}

// Refused with the reason, and no file left: images that are not square or
// larger than an icon holds, none at all, and a folder that is not there.
TEST(IcoFile, RefusesWhatAnIconCannotHoldAndLeavesNoFile) {
    const testing::ScratchFolder scratch;
    const RgbaImage wide{3, 2, std::vector<uint8_t>(3 * 2 * 4)};
    struct Case {
        const char* what;
        std::vector<RgbaImage> images;
        std::string path;
        std::string said;
    };
    const Case cases[] = {
        {"not square", {pattern(4), wide}, scratch.file("a.ico"), "square, 1 to 256"},
        {"257", {pattern(257)}, scratch.file("b.ico"), "square, 1 to 256"},
        {"none", {}, scratch.file("c.ico"), "1 to 65535 images"},
        {"no folder", {pattern(4)}, scratch.file("missing/d.ico"), "cannot write"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writeIco(c.path, c.images, error)) << c.what;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace vq
