#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/output_file.hpp"

namespace vq {

// Puts files that belong together in place as one: the first file's old target
// is removed, the others are put in place in order, and the first last, while
// the folder is locked against the game's other runs. So a shot's picture (the
// first) always stands beside its own text, whichever runs write the same
// shot. False with the first failure in error; the files not yet in place are
// then given up.
bool placeTogether(std::vector<FinishedFile>& group, std::string& error);

// The files one run writes, put in place only when the run has ended well: a
// run that fails leaves none of them, and no file it would have replaced is
// touched. Until then each waits finished under its temporary name beside its
// target, safe from other runs' cleaners by the run's claim on the folder.
// Outputs may be held from several threads at once.
class RunOutputs {
public:
    RunOutputs() = default;
    ~RunOutputs();  // what was never put in place is given up
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;

    // Holds one output's finished files, a lone file or a group for
    // placeTogether. An output whose first target is one held before takes its
    // place: the shot taken last of a name is the one that stays.
    void hold(std::vector<FinishedFile> group);
    void holdAlone(FinishedFile file);
    // Puts every output held in place, those for a standard stream first (they
    // are the likeliest to fail); false with the first failure in error, and
    // then the rest are given up.
    bool putInPlace(std::string& error);
    // Gives up every output held; returns how many files that was.
    std::size_t discard();

private:
    std::mutex mutex_;
    std::vector<std::vector<FinishedFile>> outputs_;
    std::unordered_map<std::string, std::size_t> byTarget_;  // index in outputs_
};

}  // namespace vq
