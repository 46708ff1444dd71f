#include "app/cli/run_files.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

namespace vq {

namespace fs = std::filesystem;

namespace {

// One spelling for every name of a file: links and ".." followed as far as the
// path exists.
std::string keyOf(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return path;
    const fs::path real = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : real).string();
}

bool hasSecondName(const std::string& path) {
    std::error_code ec;
    return fs::hard_link_count(path, ec) > 1 && !ec;
}

std::string named(const std::string& what, const std::string& path, const std::string& where) {
    std::string text = where.empty() ? "" : where + ": ";
    return text + what + " " + path;
}

}  // namespace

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
                      (written.hardLinked && fs::equivalent(written.path, other.path, ec) && !ec);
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
