#pragma once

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
// stands there. While it stays open, no other run takes it for an abandoned
// temporary (see removeIfAbandoned). Null on failure.
std::FILE* createExclusive(const std::string& path, std::error_code& error);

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

// Removes the file at path when it is a regular file that no running program is
// writing through createExclusive: the leftover of a run that was killed. True
// when it was removed.
bool removeIfAbandoned(const std::string& path);

}  // namespace vq
