// The writer's file-system calls on Linux and the other POSIX systems.
#include "formats/file_system.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstring>

namespace vq {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The temporary's mark: an extended attribute, where the file system keeps them.
constexpr const char* kMarkName = "user.vardenquest";
constexpr const char kMarkValue[] = "part";
constexpr std::size_t kMarkBytes = sizeof kMarkValue - 1;

void markAsTemporary(int fd) {
#ifdef __linux__
    // A file system without such attributes keeps no mark; the name, the age
    // and the locks are then what the cleaner goes by.
    (void)::fsetxattr(fd, kMarkName, kMarkValue, kMarkBytes, 0);
#else
    (void)fd;
#endif
}

// Does the open file carry the mark, or is it on a file system that keeps none?
bool markedOrUnmarkable(int fd) {
#ifdef __linux__
    char value[sizeof kMarkValue] = {};
    const ssize_t got = ::fgetxattr(fd, kMarkName, value, sizeof value);
    if (got < 0) return errno == ENOTSUP || errno == ENOSYS;
    return static_cast<std::size_t>(got) == kMarkBytes &&
           std::memcmp(value, kMarkValue, kMarkBytes) == 0;
#else
    (void)fd;
    return true;
#endif
}

}  // namespace

PathKind pathKindOf(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return PathKind::Missing;
    if (S_ISREG(named.st_mode)) return PathKind::RegularFile;
    if (S_ISDIR(named.st_mode)) return PathKind::Folder;
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (::fstat(stream, &open) == 0 && sameFile(open, named)) return PathKind::StandardStream;
    }
    return PathKind::Special;
}

std::FILE* createExclusive(const std::string& path, std::error_code& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = lastError();
        return nullptr;
    }
    // The lock marks the file as being written; the system drops it when the
    // file is closed or the program dies, however it dies.
    struct stat held {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0) {
        error = lastError();
        ::close(fd);
        ::unlink(path.c_str());
        return nullptr;
    }
    if (held.st_nlink == 0) {
        // Another run took it for abandoned between the create and the lock:
        // the name is free again, and the caller tries another.
        ::close(fd);
        error = std::make_error_code(std::errc::file_exists);
        return nullptr;
    }
    markAsTemporary(fd);
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = lastError();
        ::close(fd);
        ::unlink(path.c_str());
    }
    return file;
}

bool nameTooLong(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::size_t length = path.size() - (slash == std::string::npos ? 0 : slash + 1);
    errno = 0;
    const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return most > 0 && length > static_cast<std::size_t>(most);
}

bool isHeldOpen(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void removeTemporaryMark(const std::string& path) {
#ifdef __linux__
    (void)::removexattr(path.c_str(), kMarkName);
#else
    (void)path;
#endif
}

std::FILE* openScratchFile(std::error_code& error) {
    // Made without a name where the system allows it (O_TMPFILE), otherwise
    // unlinked at once: nothing is left behind however the program ends.
    std::FILE* file = std::tmpfile();
    if (file == nullptr) error = lastError();
    return file;
}

bool syncToStorage(std::FILE* file, std::error_code& error) {
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
        error = lastError();
        return false;
    }
    return true;
}

bool replaceFile(const std::string& from, const std::string& to, std::error_code& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = lastError();
        return false;
    }
    return true;
}

std::FILE* createRenamable(const std::string& path, std::error_code& error) {
    std::FILE* file = nullptr;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0) file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = lastError();
        if (fd >= 0) ::close(fd);
    }
    return file;
}

std::intptr_t takeLock(const std::string& path, bool& held, std::error_code& error) {
    held = false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = lastError();
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
        error = lastError();
        ::close(fd);
        return -1;
    }
    return fd;
}

void releaseLock(std::intptr_t lock) {
    if (lock >= 0) ::close(static_cast<int>(lock));
}

void nameThisThread(const char* name) {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), name);
#else
    (void)name;
#endif
}

bool removeIfAbandoned(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        markedOrUnmarkable(fd) && ::lstat(path.c_str(), &named) == 0 && sameFile(held, named))
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

FolderLock::FolderLock(const std::string& folder) {
    // flock on the folder itself: every run of the game that writes a pair into
    // it takes the same lock, whatever name it knows the folder by.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return;
    }
    held_ = fd;
}

FolderLock::~FolderLock() {
    if (held_ >= 0) ::close(static_cast<int>(held_));
}

}  // namespace vq
