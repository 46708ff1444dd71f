#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace vq {

// The writer's temporaries carry one exact name, ".vardenquest-" and sixteen
// digits 0-9a-f and ".part": the first eight number a claim on the folder, the
// last eight count the claim's temporaries from 1, and the claim's own lock
// file is the one numbered 0. Where the file system keeps extended attributes,
// each also carries the mark user.vardenquest, taken off before it is put in
// place. No file of the player's has that name and that mark by chance.
bool isTemporaryName(std::string_view fileName);

// A program's claim on a folder it writes in: its lock file
// ".vardenquest-CCCCCCCC00000000.part", held open and locked for as long as the
// claim lives, which is as long as any temporary of the claim is being written
// or waits, finished and closed, to be put in place (a run puts its files in
// place only at its end). A cleaner spares every temporary of a claim held.
class FolderClaim {
public:
    // The claim this program holds on the folder, made when it holds none (the
    // first claim of a folder first clears the leftovers of killed runs there);
    // null with the reason in error.
    static std::shared_ptr<FolderClaim> of(const std::string& folder, std::error_code& error);

    FolderClaim(std::string folder, std::uint32_t number, std::FILE* lock, std::string lockPath);
    ~FolderClaim();
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

    // Makes the claim's next temporary, open for writing and locked while open;
    // null with the reason in error.
    std::FILE* createTemporary(std::string& path, std::error_code& error);

private:
    std::string folder_;
    std::uint32_t number_;
    std::FILE* lock_;
    std::string lockPath_;
    std::atomic<std::uint32_t> made_{0};
};

// Removes the temporaries killed runs left in the folder: only files of the
// writer's name (and mark, where the file system keeps marks), untouched for
// half a minute, that no program holds open and whose claim no program holds.
// Returns how many went.
int removeStaleTemporaries(const std::string& folder);
// The same, once in the program's life for a folder, as its first claim does.
void removeStaleTemporariesOnce(const std::string& folder);

}  // namespace vq
