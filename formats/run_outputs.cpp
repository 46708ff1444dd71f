/*
 * Keeps a run's finished files until its end, then puts them in place or gives them up. Groups
 * wait in the order they came, with an index from each group's first target to its slot, both
 * guarded by one mutex. Once a group fails to be placed, those after it are given up untried.
 * Whatever is still held at destruction is given up too.
 */
#include "formats/run_outputs.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "formats/file_path.hpp"
#include "formats/file_system.hpp"

namespace vq {

bool placeTogether(std::vector<FinishedFile>& group, std::string& error) {
    if (group.empty()) return true;
    // A lone file has no companion to match, so it takes no lock. For a bare name such as shot.png
    // the parent path is empty and "." is locked.
    std::optional<FolderLock> lock;
    if (group.size() > 1) {
        const std::filesystem::path folder = pathOfUtf8(group.front().target()).parent_path();
        lock.emplace(folder.empty() ? "." : utf8OfPath(folder));
    }
    bool placed = group.front().removeOldTarget(error);
    for (std::size_t i = 1; placed && i < group.size(); ++i) placed = group[i].putInPlace(error);
    if (placed) placed = group.front().putInPlace(error);
    if (!placed)
        for (FinishedFile& file : group) file.discard();
    return placed;
}

RunOutputs::~RunOutputs() {
    discard();
}

void RunOutputs::hold(std::vector<FinishedFile> group) {
    if (group.empty()) return;
    const std::lock_guard lock(mutex_);
    // size() is read before the push_back, so a new target maps to the slot its group is about to
    // take; a known one keeps its slot.
    const auto [at, added] = byTarget_.try_emplace(group.front().target(), outputs_.size());
    if (added)
        outputs_.push_back(std::move(group));
    else
        outputs_[at->second] = std::move(group);  // the earlier files are given up
}

void RunOutputs::holdAlone(FinishedFile file) {
    if (file.empty()) return;
    std::vector<FinishedFile> group;
    group.push_back(std::move(file));
    hold(std::move(group));
}

bool RunOutputs::putInPlace(std::string& error) {
    const std::lock_guard lock(mutex_);
    // Reordering leaves the indexes in byTarget_ stale, which does no harm only because both
    // containers are cleared before the mutex is released.
    std::stable_partition(outputs_.begin(), outputs_.end(),
                          [](const std::vector<FinishedFile>& group) {
                              return !group.empty() && group.front().toStream();
                          });
    bool placed = true;
    for (std::vector<FinishedFile>& group : outputs_) {
        if (placed)
            placed = placeTogether(group, error);
        else
            for (FinishedFile& file : group) file.discard();
    }
    outputs_.clear();
    byTarget_.clear();
    return placed;
}

std::size_t RunOutputs::discard() {
    const std::lock_guard lock(mutex_);
    std::size_t files = 0;
    for (std::vector<FinishedFile>& group : outputs_)
        for (FinishedFile& file : group)
            if (!file.empty()) {
                file.discard();
                ++files;
            }
    outputs_.clear();
    byTarget_.clear();
    return files;
}

}  // namespace vq
