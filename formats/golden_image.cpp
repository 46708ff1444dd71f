/*
 * Checks a screen against its golden PNG and answers in text, where an empty string means success.
 * The golden is read first, and pixels are compared only when the sizes agree. An equal screen
 * clears away an earlier actual image, a rewriting run replaces the golden, and otherwise the
 * difference is described and the screen is saved beside the golden.
 */
#include "formats/golden_image.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "formats/file_path.hpp"
#include "formats/png_file.hpp"

namespace vq {

// Both images must have the same size, since one index computed from actual's width serves both.
// Rows are scanned downwards, so the first difference fixes top and the latest one is bottom,
// while left and right can still move either way. Differences at (5, 2) and (3, 4) give x 3..5, y
// 2..4.
ImageDifference differenceOf(const RgbImage& expected, const RgbImage& actual) {
    ImageDifference d;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3;
            if (std::equal(&actual.rgb[i], &actual.rgb[i] + 3, &expected.rgb[i])) continue;
            if (d.pixels++ == 0) {
                d.left = d.right = x;
                d.top = d.bottom = y;
            }
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.bottom = y;
        }
    }
    return d;
}

bool rewritingGoldens() {
    const char* value = std::getenv("VQ_WRITE_GOLDEN");
    // Just the exact value "1" counts; "true" or "01" leaves the goldens alone.
    return value && std::string(value) == "1";
}

std::string actualImagePath(const std::string& goldenPath) {
    std::filesystem::path path = pathOfUtf8(goldenPath);
    path.replace_extension(".actual.png");
    return utf8OfPath(path);
}

namespace {

std::string sizeOf(const RgbImage& image) {
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

// The image as the whole file: a reader, or a second writer of the same
// golden, never sees half of it.
std::string writeWhole(const std::string& path, const RgbImage& image) {
    std::string error;
    return writePng(path, image, 1, error) ? std::string() : error;
}

}  // namespace

std::string checkGoldenImage(const std::string& goldenPath, const RgbImage& actual) {
    RgbImage expected;
    std::string error;
    // No screen is larger than 640 x 480: a bigger golden is refused before decoding.
    const bool read = readPng(goldenPath, expected, error, 640, 480);
    const bool sameSize =
        read && expected.width == actual.width && expected.height == actual.height;
    // With no comparison made, the count stays 0 as it does for equal images, so the test below
    // needs sameSize too.
    const ImageDifference d = sameSize ? differenceOf(expected, actual) : ImageDifference{};
    std::error_code ignored;
    if (sameSize && d.pixels == 0) {
        std::filesystem::remove(pathOfUtf8(actualImagePath(goldenPath)), ignored);
        return {};
    }
    // This comes before the check of read, so that a golden that is missing or cannot be decoded
    // is written anew as well.
    if (rewritingGoldens()) {
        std::filesystem::remove(pathOfUtf8(actualImagePath(goldenPath)), ignored);
        return writeWhole(goldenPath, actual);
    }
    if (!read) return error;

    std::string why = "the screen differs from " + goldenPath;
    if (!sameSize) {
        why += ": the screen is " + sizeOf(actual) + ", the golden " + sizeOf(expected);
    } else {
        why += " in " + std::to_string(d.pixels) + " pixels within x " + std::to_string(d.left) +
               ".." + std::to_string(d.right) + ", y " + std::to_string(d.top) + ".." +
               std::to_string(d.bottom);
    }
    const std::string actualPath = actualImagePath(goldenPath);
    // A failure to save the screen is added to the message, so the difference itself is still
    // reported.
    if (std::string failed = writeWhole(actualPath, actual); failed.empty())
        why += "; the screen is in " + actualPath;
    else
        why += "; " + failed;
    return why;
}

}  // namespace vq
