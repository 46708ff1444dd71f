// The writer's file-system calls on Windows, through the wide calls: the game's
// UTF-8 names become UTF-16 whatever the code page, and long paths work.
#include "formats/file_system.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <filesystem>

#include "formats/file_path.hpp"
#include "platform/win32/files/wide_text.hpp"

namespace vq {

namespace {

std::error_code lastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

// A stdio stream over a handle of the game's own, written (or read and written
// with readToo); closes the handle when none can be made.
std::FILE* streamOf(HANDLE handle, std::error_code& error, bool readToo = false) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   (readToo ? _O_RDWR : _O_WRONLY) | _O_BINARY);
    if (fd < 0) {
        error = std::make_error_code(std::errc::too_many_files_open);
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, readToo ? "w+b" : "wb");
    if (file == nullptr) {
        error = std::make_error_code(std::errc::not_enough_memory);
        _close(fd);
    }
    return file;
}

}  // namespace

PathKind pathKindOf(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    HANDLE named =
        CreateFileW(wideOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (named == INVALID_HANDLE_VALUE) return PathKind::Special;
    PathKind kind = PathKind::Special;
    if (GetFileType(named) == FILE_TYPE_DISK) {
        kind = PathKind::RegularFile;
    } else {
        for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
            if (sameFile(GetStdHandle(stream), named)) kind = PathKind::StandardStream;
    }
    CloseHandle(named);
    return kind;
}

std::FILE* createExclusive(const std::string& path, std::error_code& error) {
    // Opened without sharing its deletion, so no other run can remove it while
    // it is written; renaming it is left to this run's own replaceFile, after
    // the close.
    HANDLE handle = CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError() == ERROR_FILE_EXISTS ? std::make_error_code(std::errc::file_exists)
                                                    : lastError();
        return nullptr;
    }
    std::FILE* file = streamOf(handle, error);
    if (file == nullptr) DeleteFileW(wideOf(path).c_str());
    return file;
}

std::FILE* openScratchFile(std::error_code& error) {
    // A file of the user's temporary folder that Windows deletes when its last
    // handle closes, however the program ends.
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        error = lastError();
        return nullptr;
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t name[MAX_PATH + 64];
        _snwprintf(name, MAX_PATH + 64, L"%lsvardenquest-%08lx-%08lx.tmp", folder,
                   GetCurrentProcessId(), GetTickCount() + attempt * 7919u);
        handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        return nullptr;
    }
    return streamOf(handle, error, true);
}

bool syncToStorage(std::FILE* file, std::error_code& error) {
    if (std::fflush(file) != 0) {
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))))) {
        error = lastError();
        return false;
    }
    return true;
}

bool replaceFile(const std::string& from, const std::string& to, std::error_code& error) {
    if (!MoveFileExW(wideOf(from).c_str(), wideOf(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = lastError();
        return false;
    }
    return true;
}

bool nameTooLong(const std::string& path) {
    // Windows's file systems take names of up to 255 UTF-16 units.
    return pathOfUtf8(path).filename().wstring().size() > 255;
}

bool isHeldOpen(const std::string& path) {
    // A file created by createExclusive is open for writing, which an open
    // that shares nothing is refused while it lasts.
    HANDLE handle = CreateFileW(wideOf(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(handle);
    return false;
}

void removeTemporaryMark(const std::string& /*path*/) {
    // Windows's temporaries carry no mark: the name, the age and the open
    // handles are what the cleaner goes by.
}

std::FILE* createRenamable(const std::string& path, std::error_code& error) {
    // Sharing its deletion is what lets MoveFileEx rename it while it is open.
    HANDLE handle =
        CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        return nullptr;
    }
    return streamOf(handle, error);
}

std::intptr_t takeLock(const std::string& path, bool& held, std::error_code& error) {
    // Shared with no one: a second program's open fails until this handle
    // closes, which Windows does at the program's end however it ends.
    HANDLE handle = CreateFileW(wideOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        held = GetLastError() == ERROR_SHARING_VIOLATION;
        error = lastError();
        return -1;
    }
    held = false;
    return reinterpret_cast<std::intptr_t>(handle);
}

void releaseLock(std::intptr_t lock) {
    if (lock != -1) CloseHandle(reinterpret_cast<HANDLE>(lock));
}

void nameThisThread(const char* /*name*/) {
    // Only Windows 10 names threads, and MinGW's headers may not know it: unnamed.
}

bool removeIfAbandoned(const std::string& path) {
    // A file another run still has open cannot be deleted.
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) && DeleteFileW(wideOf(path).c_str());
}

FolderLock::FolderLock(const std::string& folder) {
    // A named mutex of the session for the folder, named after its full path
    // in lower case: a folder cannot be locked itself.
    std::error_code ec;
    std::wstring name =
        std::filesystem::weakly_canonical(pathOfUtf8(folder.empty() ? "." : folder), ec).wstring();
    if (ec) name = pathOfUtf8(folder).wstring();
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : name) {
        hash ^= static_cast<std::uint64_t>(std::towlower(c));
        hash *= 1099511628211ull;
    }
    wchar_t mutexName[64];
    _snwprintf(mutexName, 64, L"Local\\vardenquest-folder-%016llx",
               static_cast<unsigned long long>(hash));
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName);
    if (mutex == nullptr) return;
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return;
    }
    held_ = reinterpret_cast<std::intptr_t>(mutex);
}

FolderLock::~FolderLock() {
    if (held_ == -1) return;
    HANDLE mutex = reinterpret_cast<HANDLE>(held_);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

}  // namespace vq
