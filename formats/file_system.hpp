#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

// The few file-system calls the whole-or-nothing writer needs that standard C++
// leaves out. Each operating system answers them in a file of its own under
// platform/ (platform/posix/file_system.cpp), linked into the formats library.
// Every call reports a failure in error, with the system's own reason.

namespace vq {

// What a path names, after following links.
enum class PathKind {
    Missing,         // nothing, or a folder on the way is missing
    RegularFile,     // a file that can be replaced by renaming a new one over it
    Folder,          //
    StandardStream,  // the very file the game's standard output or error is
    Special,         // a pipe, a socket or a device that is neither of those
};
PathKind pathKindOf(const std::string& path);

// Makes a new file at path for writing, failing with "file exists" when anything
// stands there, and marks it as the writer's temporary where the file system
// keeps marks. While it stays open, no other run takes it for an abandoned
// temporary (see removeIfAbandoned, isHeldOpen). Null on failure.
std::FILE* createExclusive(const std::string& path, std::error_code& error);

// Is the last name in path longer than the file system of its folder takes? A
// file of such a name is refused before anything is written for it.
bool nameTooLong(const std::string& path);

// Is the file at path held open by a program through createExclusive?
bool isHeldOpen(const std::string& path);

// Takes the temporary's mark off the file at path, before it is put in place.
void removeTemporaryMark(const std::string& path);

// Opens a new file for reading and writing that has no name, in the system's
// folder of temporary files, and is gone when it is closed or the program dies.
// Null on failure.
std::FILE* openScratchFile(std::error_code& error);

// Flushes what was written to file and waits until the storage holds it, so that
// a power cut after the file is renamed into place cannot leave it empty.
bool syncToStorage(std::FILE* file, std::error_code& error);

// Puts the file at from in the place of the file at to in one step: a reader of
// to sees the old file or the new, never neither. from is gone afterwards.
bool replaceFile(const std::string& from, const std::string& to, std::error_code& error);

// Makes the file at path anew for writing (emptying one that stands there), so
// that it can be renamed while it is still open and written. Null on failure.
std::FILE* createRenamable(const std::string& path, std::error_code& error);

// Takes the lock file at path (made when missing) for this program alone, until
// releaseLock or the program's end, however it ends. -1 when it cannot be had;
// `held` then says another running program has it.
std::intptr_t takeLock(const std::string& path, bool& held, std::error_code& error);
void releaseLock(std::intptr_t lock);

// Names the calling thread, as the system's tools list it (at most 15 bytes);
// where the system names no threads, nothing.
void nameThisThread(const char* name);

// Removes the file at path when it is a regular file that no running program is
// writing through createExclusive and, where the file system keeps marks, that
// carries the temporary's mark: the leftover of a run that was killed. True when
// it was removed.
bool removeIfAbandoned(const std::string& path);

// Held while files that belong together are renamed into a folder, so that the
// game's runs put their pairs there one after another: no run's picture stands
// beside another run's text. A folder that cannot be locked is written unlocked.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    std::intptr_t held_ = -1;  // the system's handle of the lock, or -1
};

}  // namespace vq
