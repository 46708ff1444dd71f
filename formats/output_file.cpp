/*
 * Writes a file under a temporary name and renames it over the target once everything has
 * succeeded. The constructor picks the target and opens the stream, write adds bytes, and commit
 * ends the work, once. The first error is remembered and turns later writes into no-ops, so a
 * caller may check just the result of commit. An empty temporary_ means there is nothing to rename
 * or remove.
 */
#include "formats/output_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace vq {

namespace fs = std::filesystem;

namespace {

// ".NAME.part-XXXXXXXX" beside the target: hidden, and never a name the game writes.
std::string temporaryName(const fs::path& target, unsigned suffix) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", suffix);
    // Staying in the target's folder keeps the rename within one file system. For saves/a.dat and
    // suffix 255 this gives saves/.a.dat.part-000000ff.
    return (target.parent_path() / ("." + target.filename().string() + ".part-" + hex)).string();
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(path_) {
    if (path_.empty()) {
        error_ = "cannot write a file without a name";
        return;
    }
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path_, ec);
    // Renaming over a symbolic link would replace the link itself, so the file it names becomes
    // the target.
    if (fs::is_symlink(link)) {
        const fs::path real = fs::weakly_canonical(path_, ec);
        if (!ec) target_ = real.string();
    }
    const fs::file_status status = fs::status(target_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device or a pipe cannot be replaced by renaming; it gets the bytes directly.
        file_ = std::fopen(target_.c_str(), "wb");
        if (!file_) failFromErrno(errno);
        return;
    }
    std::random_device entropy;
    for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
        temporary_ = temporaryName(target_, entropy());
        errno = 0;
        file_ = std::fopen(temporary_.c_str(), "wbx");  // never an existing file
        // Only a name clash is worth another random suffix; other errors would repeat.
        if (!file_ && errno != EEXIST) break;
    }
    if (!file_) {
        failFromErrno(errno);
        // After a clash this name belongs to someone else's file, which discard must not remove.
        temporary_.clear();
    }
}

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::write(const void* bytes, std::size_t size) {
    if (failed()) return false;
    if (size == 0) return true;
    errno = 0;
    if (std::fwrite(bytes, 1, size, file_) != size) {
        failFromErrno(errno);
        return false;
    }
    return true;
}

void OutputFile::fail(const std::string& reason) {
    if (!failed()) error_ = "cannot write " + path_ + ": " + reason;
}

void OutputFile::failFromErrno(int savedErrno) {
    fail(savedErrno != 0 ? std::strerror(savedErrno) : "write error");
}

bool OutputFile::commit() {
    if (failed()) {
        discard();
        return false;
    }
    errno = 0;
    // Buffered bytes may reach the disk only now, so a full disk can first show here or at the
    // close.
    if (std::fflush(file_) != 0) failFromErrno(errno);
    errno = 0;
    const int closed = std::fclose(file_);
    // fclose ends the stream even when it fails; discard must not close it again.
    file_ = nullptr;
    if (closed != 0) failFromErrno(errno);
    if (!failed() && !temporary_.empty()) {
        std::error_code ec;
        fs::rename(temporary_, target_, ec);
        if (ec)
            fail(ec.message());
        else
            temporary_.clear();
    }
    // Removes the temporary file after a failure; after a successful rename its name is already
    // cleared.
    discard();
    return !failed();
}

void OutputFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        temporary_.clear();
    }
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    OutputFile file(path);
    file.write(bytes);
    if (file.commit()) return true;
    error = file.error();
    return false;
}

}  // namespace vq
