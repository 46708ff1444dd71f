#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vq {

class FolderClaim;

// A file written whole and closed under its temporary name (or, for a standard
// stream, held in its scratch file), waiting to be put in place or given up;
// given up when it is destroyed first. A run's files wait so until its end.
class FinishedFile {
public:
    FinishedFile() = default;
    ~FinishedFile();
    FinishedFile(FinishedFile&& other) noexcept;
    FinishedFile& operator=(FinishedFile&& other) noexcept;
    FinishedFile(const FinishedFile&) = delete;
    FinishedFile& operator=(const FinishedFile&) = delete;

    // Renames the file over its target (copies it out to a stream); false with
    // "cannot write PATH: reason" in error.
    bool putInPlace(std::string& error);
    // Removes the file that putInPlace will replace, for a file that must never
    // stand beside another's partner; false with the reason in error.
    bool removeOldTarget(std::string& error);
    // Lets the file go: nothing of it stays.
    void discard();

    bool empty() const { return temporary_.empty() && scratch_ == nullptr; }
    bool toStream() const { return scratch_ != nullptr; }
    const std::string& path() const { return path_; }
    // The file a symbolic link at path names, or path itself.
    const std::string& target() const { return target_; }

private:
    friend class OutputFile;

    std::string path_;
    std::string target_;
    std::string temporary_;  // empty for a stream
    std::shared_ptr<FolderClaim> claim_;
    std::FILE* scratch_ = nullptr;  // a stream's bytes, still to be copied out
};

// A file that appears whole or not at all. The bytes go to a temporary file
// beside the target, under a short hidden name of its own (so a target's name of
// any legal length works); every write, the flush and the close are checked, a
// file that replaces another is synced to storage first, and only a complete
// file is renamed over the target. The game's own standard output or error gets
// the whole file too: the bytes wait in an unnamed scratch file of the system's
// temporary folder and are copied out when the file is put in place, so a file
// given up leaves nothing there either. Any other pipe or device is refused, as
// it could block the run for ever or take bytes that are not a file's.
// The first failure is kept as "cannot write PATH: reason"; later writes do
// nothing, and what was written is let go at once.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();  // a file never committed leaves nothing behind
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool write(const void* bytes, std::size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    // Writes the bytes again over the start of what was written (a header whose
    // sizes are known only at the end); writing goes on at the end after it.
    bool rewriteStart(const void* bytes, std::size_t size);
    // Records a failure found by the caller, such as a library's own error.
    void fail(const std::string& reason);

    // Flushes, closes and puts the file in place; false (see error()) on any failure.
    bool commit() { return finish() && putInPlace(); }
    // The two halves of commit, for files that go in place later or together:
    // finish writes everything out and closes the file, putInPlace renames it.
    bool finish();
    bool putInPlace();
    // After finish, hands the finished file over to be put in place elsewhere
    // (a run's files all at its end); this object then holds nothing.
    FinishedFile takeFinished();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    void failFromErrno(int savedErrno);
    void discard();

    std::string path_;
    std::string target_;                  // path_, or the file a symbolic link names
    std::string temporary_;               // empty when writing to a standard stream
    std::shared_ptr<FolderClaim> claim_;  // keeps the temporary from other runs' cleaners
    bool replacing_ = false;              // a file stands at the target
    bool finished_ = false;
    std::FILE* file_ = nullptr;  // the temporary, or the scratch file of a stream
    std::string error_;
};

// Writes the bytes as the whole of the file at path; false with "cannot write PATH:
// reason" in error.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// Tries to make a file in the folder, and removes it again: "" when that works,
// otherwise the system's reason.
std::string folderWriteProblem(const std::string& folder);

}  // namespace vq
