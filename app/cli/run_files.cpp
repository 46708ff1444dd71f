#include "app/cli/run_files.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "formats/file_path.hpp"
#include "formats/run_outputs.hpp"

namespace vq {

namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one name.
constexpr int kMostLinks = 40;

// The path a link among the names of a canonical path leads to, with the
// names after the link; empty when no name is a link. weakly_canonical follows
// the links that lead somewhere, so a link found here leads to a file still to
// be made: one output may be about to make it for another to write through.
fs::path throughLink(const fs::path& real) {
    fs::path prefix, rest;
    bool linked = false;
    for (const fs::path& name : real) {
        if (linked) {
            rest /= name;
            continue;
        }
        prefix /= name;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(prefix, ec);
        if (ec || !fs::exists(status)) return {};
        linked = fs::is_symlink(status);
    }
    if (!linked) return {};
    std::error_code ec;
    const fs::path target = fs::read_symlink(prefix, ec);
    if (ec) return {};
    fs::path next = target.is_absolute() ? target : prefix.parent_path() / target;
    if (!rest.empty()) next /= rest;  // a path joined with an empty one gains a '/'
    return next;
}

// One spelling for every name of a file: links and ".." followed, a link to a
// file not made yet included.
std::string keyOf(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(pathOfUtf8(path), ec);
    if (ec) return path;
    for (int links = 0; links <= kMostLinks; ++links) {
        const fs::path real = fs::weakly_canonical(absolute, ec);
        if (ec) break;
        fs::path next = throughLink(real);
        if (next.empty()) return utf8OfPath(real);
        absolute = std::move(next);
    }
    return utf8OfPath(absolute.lexically_normal());
}

bool hasSecondName(const std::string& path) {
    std::error_code ec;
    return fs::hard_link_count(pathOfUtf8(path), ec) > 1 && !ec;
}

std::string named(const std::string& what, const std::string& path, const std::string& where) {
    std::string text = where.empty() ? "" : where + ": ";
    return text + what + " " + path;
}

}  // namespace

int keepRunOutputs(RunOutputs& outputs, bool runFailed, int status, std::size_t unfinished) {
    if (runFailed) {
        const std::size_t dropped = outputs.discard() + unfinished;
        if (dropped == 1)
            std::fprintf(stderr, "vardenquest: the run failed: the file it wrote is not kept\n");
        else if (dropped > 1)
            std::fprintf(stderr,
                         "vardenquest: the run failed: the %zu files it wrote are not kept\n",
                         dropped);
        return status != 0 ? status : 1;
    }
    std::string error;
    if (outputs.putInPlace(error)) return status;
    std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
    return status != 0 ? status : 1;
}

RunFiles::File RunFiles::fileOf(std::string what, std::string path, std::string where,
                                bool output) {
    File file{std::move(what), std::move(path), std::move(where), "", output};
    file.key = keyOf(file.path);
    file.hardLinked = hasSecondName(file.path);
    return file;
}

void RunFiles::input(std::string what, std::string path, std::string where) {
    if (!path.empty())
        files_.push_back(fileOf(std::move(what), std::move(path), std::move(where), false));
}

void RunFiles::output(std::string what, std::string path, std::string where) {
    if (!path.empty())
        files_.push_back(fileOf(std::move(what), std::move(path), std::move(where), true));
}

std::string RunFiles::clash(const File& written, const File& other) {
    if (written.what == other.what && written.path == other.path) return "";
    // A file with a second hard link is another file's name only by its identity;
    // the links are counted once for each file, not for every pair.
    std::error_code ec;
    const bool same = written.key == other.key ||
                      (written.hardLinked &&
                       fs::equivalent(pathOfUtf8(written.path), pathOfUtf8(other.path), ec) && !ec);
    if (!same) return "";
    return named(written.what, written.path, written.where) +
           (other.output ? " and " : " would overwrite ") +
           named(other.what, other.path, other.where) + (other.output ? " are one file" : "");
}

std::string RunFiles::problem() const {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!files_[i].output) continue;
        for (std::size_t j = 0; j < files_.size(); ++j) {
            if (j == i || (files_[j].output && j < i)) continue;
            if (std::string why = clash(files_[i], files_[j]); !why.empty()) return why;
        }
    }
    return "";
}

std::string RunFiles::problemWith(const std::string& what, const std::string& path) const {
    const File written = fileOf(what, path, "", true);
    for (const File& other : files_)
        if (std::string why = clash(written, other); !why.empty()) return why;
    return "";
}

}  // namespace vq
