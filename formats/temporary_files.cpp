#include "formats/temporary_files.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "formats/file_path.hpp"
#include "formats/file_system.hpp"

namespace vq {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStart = ".vardenquest-";
constexpr std::string_view kEnd = ".part";
constexpr std::size_t kDigits = 16;
constexpr std::string_view kLockNumber = "00000000";

// The digits the writer puts in a name: 0-9 and a-f, never capitals.
bool allHex(std::string_view text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string nameOf(std::uint32_t claim, std::uint32_t number) {
    char digits[kDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x%08x", static_cast<unsigned>(claim),
                  static_cast<unsigned>(number));
    return std::string(kStart) + digits + std::string(kEnd);
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return utf8OfPath(pathOfUtf8(folder) / name);
}

// The claims this program holds, one a folder, and the folders it has cleared.
struct Claims {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<FolderClaim>> held;
    std::set<std::string> cleared;
    std::mt19937 numbers{std::random_device{}()};
};

Claims& claims() {
    static Claims all;
    return all;
}

}  // namespace

bool isTemporaryName(std::string_view name) {
    return name.size() == kStart.size() + kDigits + kEnd.size() &&
           name.substr(0, kStart.size()) == kStart &&
           name.substr(name.size() - kEnd.size()) == kEnd &&
           allHex(name.substr(kStart.size(), kDigits));
}

std::shared_ptr<FolderClaim> FolderClaim::of(const std::string& folder, std::error_code& error) {
    const std::string where = folder.empty() ? "." : folder;
    Claims& all = claims();
    const std::lock_guard lock(all.mutex);
    if (auto held = all.held[where].lock()) return held;
    if (all.cleared.insert(where).second) removeStaleTemporaries(where);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::uint32_t number = 0;
        while (number == 0) number = all.numbers();
        const std::string lockPath = inFolder(where, nameOf(number, 0));
        error.clear();
        if (std::FILE* lockFile = createExclusive(lockPath, error)) {
            auto claim = std::make_shared<FolderClaim>(where, number, lockFile, lockPath);
            all.held[where] = claim;
            return claim;
        }
        if (error != std::errc::file_exists) break;
    }
    return nullptr;
}

FolderClaim::FolderClaim(std::string folder, std::uint32_t number, std::FILE* lock,
                         std::string lockPath)
    : folder_(std::move(folder)), number_(number), lock_(lock), lockPath_(std::move(lockPath)) {}

FolderClaim::~FolderClaim() {
    // Closed before it is removed, as Windows removes no file held open.
    std::fclose(lock_);
    std::error_code ignored;
    fs::remove(pathOfUtf8(lockPath_), ignored);
}

std::FILE* FolderClaim::createTemporary(std::string& path, std::error_code& error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::uint32_t number = ++made_;
        if (number == 0) number = ++made_;  // after four billion, 0 is the lock's
        path = inFolder(folder_, nameOf(number_, number));
        error.clear();
        if (std::FILE* file = createExclusive(path, error)) return file;
        // A killed run's leftover of the same numbers: the next number is free.
        if (error != std::errc::file_exists) break;
    }
    path.clear();
    return nullptr;
}

void removeStaleTemporariesOnce(const std::string& folder) {
    const std::string where = folder.empty() ? "." : folder;
    Claims& all = claims();
    const std::lock_guard lock(all.mutex);
    if (all.cleared.insert(where).second) removeStaleTemporaries(where);
}

int removeStaleTemporaries(const std::string& folder) {
    // A temporary is held locked while it is written; a finished one waits for
    // its rename under its claim, which is held; a claim is closed a moment
    // before it is removed. One untouched for half a minute and held by no one,
    // its claim neither, was left by a run that died.
    constexpr auto kGrace = std::chrono::seconds(30);
    const std::string where = folder.empty() ? "." : folder;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(pathOfUtf8(where), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = utf8OfPath(it->path().filename());
        if (!isTemporaryName(name)) continue;
        std::error_code old;
        const auto written = it->last_write_time(old);
        if (old || now - written <= kGrace) continue;
        const std::string_view claim = std::string_view(name).substr(kStart.size(), 8);
        const bool isLock = std::string_view(name).substr(kStart.size() + 8, 8) == kLockNumber;
        if (!isLock) {
            const std::string lockName = std::string(kStart) + std::string(claim) +
                                         std::string(kLockNumber) + std::string(kEnd);
            if (isHeldOpen(inFolder(where, lockName))) continue;
        }
        if (removeIfAbandoned(utf8OfPath(it->path()))) ++removed;
    }
    return removed;
}

}  // namespace vq
