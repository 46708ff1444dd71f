#include "formats/ico_file.hpp"

#include <cstdint>

#include "formats/output_file.hpp"
#include "formats/png_file.hpp"

namespace vq {

namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr size_t kBitmapHeaderSize = 40;

// Puts value's low count bytes at bytes[at], the lowest first.
void putLittle(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A bitmap entry: its header (the height counts the colour rows and the mask's),
// the pixels as blue, green, red, alpha from the bottom row up, then the mask,
// each of its rows padded to four bytes.
std::vector<uint8_t> bitmapEntry(const RgbaImage& image) {
    const auto side = static_cast<size_t>(image.width);
    const size_t maskRow = (side + 31) / 32 * 4;
    const size_t dataSize = side * side * 4 + maskRow * side;
    std::vector<uint8_t> bytes(kBitmapHeaderSize + dataSize, 0);
    putLittle(bytes, 0, kBitmapHeaderSize, 4);
    putLittle(bytes, 4, static_cast<uint32_t>(side), 4);
    putLittle(bytes, 8, static_cast<uint32_t>(side * 2), 4);
    putLittle(bytes, 12, 1, 2);   // planes
    putLittle(bytes, 14, 32, 2);  // bits a pixel; uncompressed, no palette
    putLittle(bytes, 20, static_cast<uint32_t>(dataSize), 4);
    uint8_t* pixels = &bytes[kBitmapHeaderSize];
    uint8_t* mask = pixels + side * side * 4;
    for (size_t y = 0; y < side; ++y) {
        const size_t row = side - 1 - y;
        const uint8_t* rgba = &image.rgba[y * side * 4];
        uint8_t* out = pixels + row * side * 4;
        for (size_t x = 0; x < side; ++x, rgba += 4, out += 4) {
            out[0] = rgba[2];
            out[1] = rgba[1];
            out[2] = rgba[0];
            out[3] = rgba[3];
            if (rgba[3] == 0) mask[row * maskRow + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return bytes;
}

// The images' entries, in order; false with the reason when one cannot be one.
bool encodeEntries(const std::vector<RgbaImage>& images, std::vector<std::vector<uint8_t>>& entries,
                   std::string& reason) {
    if (images.empty() || images.size() > 0xFFFF) {
        reason = "an icon holds 1 to 65535 images";
        return false;
    }
    for (const RgbaImage& image : images) {
        if (image.width != image.height || image.width < 1 || image.width > 256 ||
            image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
            reason = "an icon's images are square, 1 to 256 pixels a side";
            return false;
        }
        std::vector<uint8_t>& entry = entries.emplace_back();
        if (image.width < 256)
            entry = bitmapEntry(image);
        else if (!encodeRgbaPng(image, entry, reason))
            return false;
    }
    return true;
}

}  // namespace

bool writeIco(const std::string& path, const std::vector<RgbaImage>& images, std::string& error) {
    std::vector<std::vector<uint8_t>> entries;
    if (std::string reason; !encodeEntries(images, entries, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    size_t offset = kDirectorySize + kEntrySize * entries.size();
    std::vector<uint8_t> file(offset, 0);
    putLittle(file, 2, 1, 2);  // an icon, not a cursor
    putLittle(file, 4, static_cast<uint32_t>(entries.size()), 2);
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t at = kDirectorySize + kEntrySize * i;
        const auto side = static_cast<uint32_t>(images[i].width);
        putLittle(file, at, side % 256, 1);  // 0 stands for 256
        putLittle(file, at + 1, side % 256, 1);
        putLittle(file, at + 4, 1, 2);  // planes; no palette
        putLittle(file, at + 6, 32, 2);
        putLittle(file, at + 8, static_cast<uint32_t>(entries[i].size()), 4);
        putLittle(file, at + 12, static_cast<uint32_t>(offset), 4);
        offset += entries[i].size();
    }
    file.reserve(offset);
    for (const auto& entry : entries) file.insert(file.end(), entry.begin(), entry.end());
    return writeWholeFile(path, {reinterpret_cast<const char*>(file.data()), file.size()}, error);
}

}  // namespace vq
