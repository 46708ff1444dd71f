/*
 * Reads a whole file into memory and words its failures alike, as "cannot read PATH: reason". The
 * path must name a regular file before it is opened, so a folder or a pipe is turned down by its
 * kind.
 */
#include "formats/input_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "formats/file_path.hpp"

namespace vq {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool checkReadableFile(const std::string& path, std::string& error) {
    auto fail = [&](const std::string& reason) {
        error = "cannot read " + path + ": " + reason;
        return false;
    };
    std::error_code ec;
    // Links are followed, so a link to a regular file passes. Passing ec keeps a failed query from
    // throwing.
    const auto status = std::filesystem::status(pathOfUtf8(path), ec);
    if (!std::filesystem::exists(status)) return fail("no such file");
    if (std::filesystem::is_directory(status)) return fail("it is a folder");
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    return true;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    auto fail = [&](const std::string& reason) {
        error = "cannot read " + path + ": " + reason;
        return false;
    };
    if (!checkReadableFile(path, error)) return false;
    // Cleared so that a reason left by an earlier call is not reported as this one's.
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(openFile(path, "rb"));
    if (!file) return fail(std::strerror(errno));
    bytes.clear();
    char block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file.get());
        bytes.append(block, got);
        // A short block means the end or an error, which ferror tells apart below. A file of
        // exactly 65536 bytes takes a second, empty read.
        if (got < sizeof block) break;
    }
    if (std::ferror(file.get())) return fail(errno != 0 ? std::strerror(errno) : "read error");
    return true;
}

}  // namespace vq
