/*
 * Pours a file's bytes unchanged into a string; an empty file gives an empty string, not nullopt.
 */
#include "app/cli/input_file.hpp"

#include <fstream>
#include <sstream>

namespace vq {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

}  // namespace vq
