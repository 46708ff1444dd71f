#include "formats/output_file.hpp"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "formats/file_path.hpp"
#include "formats/file_system.hpp"

namespace vq {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryStart = ".vardenquest-";
constexpr std::string_view kTemporaryEnd = ".part";
constexpr std::size_t kTemporaryDigits = 16;

// ".vardenquest-XXXXXXXXXXXXXXXX.part" in the target's folder: hidden, never a
// name the game writes, and as short whatever the target is called.
std::string temporaryIn(const fs::path& folder, std::mt19937_64& names) {
    char hex[kTemporaryDigits + 1];
    const std::uint64_t drawn = names();
    std::snprintf(hex, sizeof hex, "%08x%08x", static_cast<unsigned>(drawn >> 32),
                  static_cast<unsigned>(drawn & 0xffffffffu));
    return utf8OfPath(folder / (std::string(kTemporaryStart) + hex + std::string(kTemporaryEnd)));
}

// The digits the writer puts in a name: 0-9 and a-f, never capitals.
bool allHex(std::string_view text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Makes a new temporary in the folder; null with the reason when none can be made.
std::FILE* createTemporary(const fs::path& folder, std::string& temporary, std::error_code& error) {
    // Drawn from a generator seeded once a thread by the source of entropy: a
    // run writes many files, and opening that source for each was a tenth of a
    // shot's time. It needs no destructor, as a thread's own objects are not
    // destroyed safely at its end under MinGW-w64 (shots are written on threads).
    thread_local std::mt19937_64 names{[] {
        std::random_device entropy;
        return (std::uint64_t{entropy()} << 32) | entropy();
    }()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporaryIn(folder, names);
        error.clear();
        if (std::FILE* file = createExclusive(temporary, error)) return file;
        if (error != std::errc::file_exists) break;
    }
    temporary.clear();
    return nullptr;
}

}  // namespace

bool isTemporaryName(std::string_view name) {
    return name.size() == kTemporaryStart.size() + kTemporaryDigits + kTemporaryEnd.size() &&
           name.substr(0, kTemporaryStart.size()) == kTemporaryStart &&
           name.substr(name.size() - kTemporaryEnd.size()) == kTemporaryEnd &&
           allHex(name.substr(kTemporaryStart.size(), kTemporaryDigits));
}

int removeStaleTemporaries(const std::string& folder) {
    // A temporary is held locked while it is written, and renamed a moment after
    // it is closed: one untouched for half a minute and held by no one was left
    // by a run that died.
    constexpr auto kGrace = std::chrono::seconds(30);
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(pathOfUtf8(folder.empty() ? "." : folder), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code old;
        const auto written = it->last_write_time(old);
        if (isTemporaryName(utf8OfPath(it->path().filename())) && !old && now - written > kGrace &&
            removeIfAbandoned(utf8OfPath(it->path())))
            ++removed;
    }
    return removed;
}

std::string folderWriteProblem(const std::string& folder) {
    std::string temporary;
    std::error_code error;
    std::FILE* probe = createTemporary(pathOfUtf8(folder.empty() ? "." : folder), temporary, error);
    if (!probe) return error.message();
    std::fclose(probe);
    fs::remove(pathOfUtf8(temporary), error);
    return "";
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(path_) {
    if (path_.empty()) {
        error_ = "cannot write a file without a name";
        return;
    }
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(pathOfUtf8(path_), ec))) {
        const fs::path real = fs::weakly_canonical(pathOfUtf8(path_), ec);
        if (!ec) target_ = utf8OfPath(real);
    }
    switch (pathKindOf(target_)) {
        case PathKind::StandardStream: {
            std::error_code error;
            file_ = openScratchFile(error);
            if (!file_) fail("no scratch file for the stream: " + error.message());
            return;
        }
        case PathKind::Special:
            fail("a pipe or a device, not a file");
            return;
        case PathKind::Folder:
            failFromErrno(EISDIR);
            return;
        case PathKind::RegularFile:
            replacing_ = true;
            break;
        case PathKind::Missing:
            break;
    }
    // A name ending in '/' names a folder, never a file to make.
    if (!path_.empty() && path_.back() == '/') {
        failFromErrno(EISDIR);
        return;
    }
    std::error_code error;
    const fs::path folder = pathOfUtf8(target_).parent_path();
    file_ = createTemporary(folder.empty() ? fs::path(".") : folder, temporary_, error);
    if (!file_) fail(error.message());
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

bool OutputFile::rewriteStart(const void* bytes, std::size_t size) {
    if (failed()) return false;
    errno = 0;
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(bytes, 1, size, file_) != size ||
        std::fseek(file_, 0, SEEK_END) != 0) {
        failFromErrno(errno);
        return false;
    }
    return true;
}

void OutputFile::fail(const std::string& reason) {
    if (failed()) return;
    error_ = "cannot write " + path_ + ": " + reason;
    // Nothing more is written: a file that is lost gives its room back now.
    discard();
}

void OutputFile::failFromErrno(int savedErrno) {
    fail(savedErrno != 0 ? std::strerror(savedErrno) : "write error");
}

bool OutputFile::finish() {
    if (failed()) return false;
    if (finished_) return true;
    // A stream's scratch file stays open until it is copied out.
    if (temporary_.empty()) {
        finished_ = true;
        return true;
    }
    errno = 0;
    if (std::fflush(file_) != 0) {
        failFromErrno(errno);
        return false;
    }
    std::error_code error;
    if (replacing_ && !syncToStorage(file_, error)) {
        fail(error.message());
        return false;
    }
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        failFromErrno(errno);
        return false;
    }
    finished_ = true;
    return true;
}

bool OutputFile::putInPlace() {
    if (!finish()) return false;
    if (temporary_.empty()) {
        if (file_ && !copyToStream()) return false;
    } else {
        std::error_code error;
        if (!replaceFile(temporary_, target_, error)) {
            fail(error.message());
            return false;
        }
        temporary_.clear();
    }
    discard();
    return true;
}

// The scratch file's bytes to the stream, every write and the close checked.
bool OutputFile::copyToStream() {
    std::FILE* stream = openFile(target_, "wb");
    if (!stream) {
        failFromErrno(errno);
        return false;
    }
    errno = 0;
    bool copied = std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_SET) == 0;
    char buffer[64 * 1024];
    while (copied) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file_);
        if (got == 0) {
            copied = !std::ferror(file_);
            break;
        }
        copied = std::fwrite(buffer, 1, got, stream) == got;
    }
    const int savedErrno = errno;
    errno = 0;
    const bool flushed = std::fflush(stream) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!copied || !flushed || !closed) {
        failFromErrno(!copied ? savedErrno : !flushed ? flushErrno : errno);
        return false;
    }
    return true;
}

bool OutputFile::removeOldTarget() {
    if (failed()) return false;
    if (temporary_.empty() || !replacing_) return true;
    std::error_code error;
    fs::remove(pathOfUtf8(target_), error);
    if (error) fail(error.message());
    return !failed();
}

void OutputFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(pathOfUtf8(temporary_), ignored);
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
