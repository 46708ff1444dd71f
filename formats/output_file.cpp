/*
 * Writes files under a temporary name and moves them into place only when complete. The OutputFile
 * constructor settles the target and opens either a temporary beside it or, for a standard stream,
 * a scratch file; write and rewriteStart fill it, finish closes the temporary, and takeFinished
 * passes name, claim and scratch file to a FinishedFile, whose putInPlace renames or copies. One
 * object at a time owns these three, and both classes release what is left of them through giveUp.
 * A failure in OutputFile goes into error_, which turns later writes into refusals.
 */
#include "formats/output_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/file_path.hpp"
#include "formats/file_system.hpp"
#include "formats/temporary_files.hpp"

namespace vq {

namespace fs = std::filesystem;

namespace {

// Makes a new temporary in the folder, under this program's claim on it; null
// with the reason when none can be made.
std::FILE* createTemporary(const std::string& folder, std::shared_ptr<FolderClaim>& claim,
                           std::string& temporary, std::error_code& error) {
    claim = FolderClaim::of(folder, error);
    if (!claim) return nullptr;
    std::FILE* file = claim->createTemporary(temporary, error);
    if (!file) claim.reset();
    return file;
}

std::string folderOf(const std::string& target) {
    // "shot.png" has no parent path and gives ".", while "out/shot.png" gives "out".
    const fs::path folder = pathOfUtf8(target).parent_path();
    return folder.empty() ? "." : utf8OfPath(folder);
}

// Closes the file, removes the temporary and lets its claim go: nothing stays.
void giveUp(std::FILE*& file, std::string& temporary, std::shared_ptr<FolderClaim>& claim) {
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    if (!temporary.empty()) {
        std::error_code ignored;
        fs::remove(pathOfUtf8(temporary), ignored);
        temporary.clear();
    }
    claim.reset();
}

// The scratch file's bytes to the stream, every write and the close checked;
// the reason of a failure in why.
bool copyToStream(std::FILE* scratch, const std::string& target, std::string& why) {
    std::FILE* stream = openFile(target, "wb");
    if (!stream) {
        why = std::strerror(errno);
        return false;
    }
    errno = 0;
    bool copied = std::fflush(scratch) == 0 && std::fseek(scratch, 0, SEEK_SET) == 0;
    std::vector<char> buffer(std::size_t{64} * 1024);
    while (copied) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), scratch);
        if (got == 0) {
            copied = !std::ferror(scratch);
            break;
        }
        copied = std::fwrite(buffer.data(), 1, got, stream) == got;
    }
    // Saved before the flush and the close can overwrite errno, so the first failure is the one
    // told. EIO stands in where errno stayed 0, as 0 here means success.
    int failure = copied ? 0 : errno;
    errno = 0;
    if (std::fflush(stream) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(stream) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
    if (!copied && failure == 0) failure = EIO;
    if (failure != 0) why = std::strerror(failure);
    return failure == 0;
}

}  // namespace

FinishedFile::~FinishedFile() {
    discard();
}

// The temporary's name is exchanged and not just moved: a moved-from string may keep its text, and
// other's destructor would then remove the file now held here.
FinishedFile::FinishedFile(FinishedFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      claim_(std::move(other.claim_)),
      scratch_(std::exchange(other.scratch_, nullptr)) {}

FinishedFile& FinishedFile::operator=(FinishedFile&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        claim_ = std::move(other.claim_);
        scratch_ = std::exchange(other.scratch_, nullptr);
    }
    return *this;
}

// An empty object has nothing to place and returns true. Whatever the outcome, nothing is held
// afterwards.
bool FinishedFile::putInPlace(std::string& error) {
    std::string why;
    if (scratch_) {
        if (!copyToStream(scratch_, target_, why)) {
            error = "cannot write " + path_ + ": " + why;
            discard();
            return false;
        }
    } else if (!temporary_.empty()) {
        std::error_code failed;
        removeTemporaryMark(temporary_);
        if (!replaceFile(temporary_, target_, failed)) {
            error = "cannot write " + path_ + ": " + failed.message();
            discard();
            return false;
        }
        // The name is gone with the rename; once it is cleared, discard removes no file and only
        // lets the claim go.
        temporary_.clear();
    }
    discard();
    return true;
}

bool FinishedFile::removeOldTarget(std::string& error) {
    if (temporary_.empty()) return true;
    std::error_code failed;
    // Removing a target that does not exist sets no error, so it counts as success.
    fs::remove(pathOfUtf8(target_), failed);
    if (!failed) return true;
    error = "cannot write " + path_ + ": " + failed.message();
    return false;
}

void FinishedFile::discard() {
    giveUp(scratch_, temporary_, claim_);
}

std::string folderWriteProblem(const std::string& folder) {
    std::shared_ptr<FolderClaim> claim;
    std::string temporary;
    std::error_code error;
    std::FILE* probe = createTemporary(folder.empty() ? "." : folder, claim, temporary, error);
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
    // A rename over a link would replace the link itself, so the file it names becomes the target
    // and the temporary goes to that file's folder. If the link cannot be resolved, target_ stays
    // path_.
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
    // Found now, not at the rename: a run's files are renamed only at its end.
    if (nameTooLong(target_)) {
        failFromErrno(ENAMETOOLONG);
        return;
    }
    std::error_code error;
    // In the target's own folder, since a rename cannot cross from one file system to another.
    file_ = createTemporary(folderOf(target_), claim_, temporary_, error);
    if (!file_) fail(error.message());
}

OutputFile::~OutputFile() {
    discard();
}

// Must come before finish, which closes the temporary and leaves file_ null.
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
    // Rewriting the 8-byte header of a 100-byte file leaves the position at 100 again, where the
    // next write goes on.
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

// A second call after success returns true and does nothing, which commit relies on, as putInPlace
// calls finish again.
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
    // Without the sync, a power cut soon after the rename could leave the old content lost and the
    // new not yet stored. A file that replaces nothing is spared the cost.
    if (replacing_ && !syncToStorage(file_, error)) {
        fail(error.message());
        return false;
    }
    errno = 0;
    const int closed = std::fclose(file_);
    // fclose ends the stream even when it fails, so the pointer is cleared before failFromErrno,
    // whose discard would close it again.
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
    FinishedFile finished = takeFinished();
    std::string why;
    if (finished.putInPlace(why)) return true;
    // Set directly and not through fail, as why already begins with "cannot write" and the path,
    // and the file has been given up by then.
    error_ = why;
    return false;
}

FinishedFile OutputFile::takeFinished() {
    FinishedFile finished;
    if (failed() || !finished_) return finished;
    finished.path_ = path_;
    finished.target_ = target_;
    // Emptied here, so this object's destructor does not remove the file it has handed over.
    finished.temporary_ = std::exchange(temporary_, {});
    finished.claim_ = std::move(claim_);
    // A stream's scratch file is still open, and goes with it.
    if (finished.temporary_.empty()) finished.scratch_ = std::exchange(file_, nullptr);
    return finished;
}

void OutputFile::discard() {
    giveUp(file_, temporary_, claim_);
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    OutputFile file(path);
    // The result can be ignored: a failed write stays in error_ and makes commit false.
    file.write(bytes);
    if (file.commit()) return true;
    error = file.error();
    return false;
}

}  // namespace vq
