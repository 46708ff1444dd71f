#include "formats/png_file.hpp"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "formats/file_path.hpp"
#include "formats/output_file.hpp"

namespace vq {

namespace {

void writeToOutput(png_structp png, png_bytep bytes, png_size_t size) {
    auto* out = static_cast<OutputFile*>(png_get_io_ptr(png));
    if (!out->write(bytes, size)) png_error(png, "write failed");
}

void flushNothing(png_structp) {}

// The caller tells of a failure in one line; libpng's own handlers would print
// another before it.
[[noreturn]] void stopQuietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng set up around encode(png, info), which writes the header and the rows
// into out; false, with out failed, when any of it could not be written.
// encode owns nothing: a libpng error jumps out of it.
// libpng's and zlib's memory for a file, some 300 KB in a few blocks, kept for
// the next file. Handed back to the C library after every file it came back as
// fresh pages each time, and where shots are written on threads of their own,
// each trim of a thread's heap made every core the program ran on flush its
// address translations: a third of a run's time. One cache for the program,
// not one a thread: a thread's own objects are not destroyed safely at its end
// on every system the game is built for.
class BlockCache {
public:
    BlockCache() { blocks_.reserve(kMostBlocks); }
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache() {
        for (const Block& block : blocks_) std::free(block.start);
    }

    void* take(std::size_t size) {
        {
            const std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < blocks_.size(); ++i) {
                if (blocks_[i].size != size) continue;
                void* start = blocks_[i].start;
                blocks_[i] = blocks_.back();
                blocks_.pop_back();
                return static_cast<char*>(start) + kHeader;
            }
        }
        if (size > SIZE_MAX - kHeader) return nullptr;
        void* start = std::malloc(size + kHeader);
        if (!start) return nullptr;
        std::memcpy(start, &size, sizeof size);
        return static_cast<char*>(start) + kHeader;
    }

    void give(void* memory) {
        if (!memory) return;
        void* start = static_cast<char*>(memory) - kHeader;
        std::size_t size = 0;
        std::memcpy(&size, start, sizeof size);
        if (size >= kLeastSize) {
            const std::lock_guard lock(mutex_);
            if (blocks_.size() < kMostBlocks) {
                blocks_.push_back({start, size});
                return;
            }
        }
        std::free(start);
    }

private:
    struct Block {
        void* start;
        std::size_t size;
    };
    // The size before each block, in a header that keeps the block's alignment.
    static constexpr std::size_t kHeader = alignof(std::max_align_t);
    static constexpr std::size_t kMostBlocks = 32;   // the big blocks of a few files at once
    static constexpr std::size_t kLeastSize = 4096;  // smaller ones are the C library's business
    std::mutex mutex_;
    std::vector<Block> blocks_;
};

BlockCache& blockCache() {
    static BlockCache cache;
    return cache;
}

png_voidp takeBlock(png_structp, png_alloc_size_t size) {
    return blockCache().take(size);
}

void giveBlock(png_structp, png_voidp memory) {
    blockCache().give(memory);
}

template <typename Encode>
bool encodeInto(OutputFile& out, Encode encode) {
    if (out.failed()) return false;
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, stopQuietly,
                                                ignoreWarning, nullptr, takeBlock, giveBlock);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        out.fail("out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.fail("the image could not be encoded");
        return false;
    }
    png_set_write_fn(png, &out, writeToOutput, flushNothing);
    encode(png, info);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return !out.failed();
}

// The file kept only when all of it was written.
template <typename Encode>
bool writePngFile(const std::string& path, std::string& error, Encode encode) {
    OutputFile out(path);
    if (encodeInto(out, encode) && out.commit()) return true;
    error = out.error();
    return false;
}

}  // namespace

bool writePng(const std::string& path, const RgbImage& image, int zoom, std::string& error) {
    if (zoom < 1) zoom = 1;
    const int width = image.width * zoom, height = image.height * zoom;
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    return writePngFile(path, error, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Screens are flat runs of a few colours: one fixed filter and zlib's fastest
        // level make files barely larger in a fraction of libpng's default time.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* source = &image.rgb[static_cast<size_t>(y) * image.width * 3];
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k) row[x * 3 + k] = source[(x / zoom) * 3 + k];
            for (int repeat = 0; repeat < zoom; ++repeat) png_write_row(png, row.data());
        }
    });
}

namespace {

bool encodeIndexed(OutputFile& file, const IndexedImage& image) {
    const int colors = std::clamp(image.colors, 1, 256);
    const int depth = colors <= 16 ? 4 : 8;
    const auto width = static_cast<size_t>(image.width);
    std::vector<png_byte> packed(depth == 4 ? (width + 1) / 2 : 0);
    png_color palette[256];
    for (int i = 0; i < colors; ++i)
        palette[i] = png_color{image.rgbOf[i][0], image.rgbOf[i][1], image.rgbOf[i][2]};
    return encodeInto(file, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), depth, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette, colors);
        // A screen is long runs of one colour number: unfiltered rows and zlib's
        // run-length matching are most of the size gain at a fraction of the time.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* row = &image.pixels[static_cast<size_t>(y) * width];
            if (depth == 8) {
                png_write_row(png, row);
                continue;
            }
            // Two colour numbers a byte, the left one high. Through plain pointers,
            // so the loop is not held up reloading the vector's own.
            png_byte* out = packed.data();
            const size_t pairs = width / 2;
            for (size_t i = 0; i < pairs; ++i)
                out[i] = static_cast<png_byte>(row[2 * i] << 4 | (row[2 * i + 1] & 15));
            if (width % 2) out[pairs] = static_cast<png_byte>(row[width - 1] << 4);
            png_write_row(png, packed.data());
        }
    });
}

}  // namespace

bool writePng(OutputFile& out, const IndexedImage& image) {
    return encodeIndexed(out, image);
}

bool writePng(const std::string& path, const IndexedImage& image, std::string& error) {
    OutputFile out(path);
    if (encodeIndexed(out, image) && out.commit()) return true;
    error = out.error();
    return false;
}

bool readPng(const std::string& path, RgbImage& image, std::string& error, int mostWidth,
             int mostHeight) {
    std::error_code ec;
    const std::filesystem::path name = pathOfUtf8(path);
    if (!std::filesystem::is_regular_file(name, ec)) {
        // A pipe or a device would block or never end.
        error = "cannot read " + path + ": " +
                (std::filesystem::exists(name, ec) ? "not a regular file" : "no such file");
        return false;
    }
    // Opened here, by its UTF-8 name: libpng would open it in the system's code page.
    errno = 0;
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    const std::unique_ptr<std::FILE, Closer> file(openFile(path, "rb"));
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&reader, file.get())) {
        error = "cannot read " + path + ": " + reader.message;
        return false;
    }
    if (reader.width > static_cast<png_uint_32>(mostWidth) ||
        reader.height > static_cast<png_uint_32>(mostHeight)) {
        error = "cannot read " + path + ": it is " + std::to_string(reader.width) + "x" +
                std::to_string(reader.height) + ", larger than " + std::to_string(mostWidth) + "x" +
                std::to_string(mostHeight);
        png_image_free(&reader);
        return false;
    }
    reader.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.rgb.resize(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + reader.message;
        png_image_free(&reader);
        return false;
    }
    return true;
}

bool encodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>& bytes, std::string& reason) {
    png_image writer{};
    writer.version = PNG_IMAGE_VERSION;
    writer.width = static_cast<png_uint_32>(image.width);
    writer.height = static_cast<png_uint_32>(image.height);
    writer.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    bytes.clear();
    if (png_image_write_to_memory(&writer, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&writer, bytes.data(), &size, 0, image.rgba.data(), 0,
                                       nullptr))
            size = 0;
    }
    if (size == 0) {
        reason = writer.message;
        bytes.clear();
        return false;
    }
    bytes.resize(size);
    return true;
}

bool writeRgbaPng(const std::string& path, const RgbaImage& image, std::string& error) {
    // Encoded in memory first: the file is then written whole or not at all.
    std::vector<uint8_t> bytes;
    if (std::string reason; !encodeRgbaPng(image, bytes, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    return writeWholeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

}  // namespace vq
