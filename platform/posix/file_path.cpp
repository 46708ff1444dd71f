// File names on POSIX systems are bytes, taken as they are.
#include "formats/file_path.hpp"

#include <cstdlib>

namespace vq {

std::filesystem::path pathOfUtf8(std::string_view utf8) {
    return std::filesystem::path(std::string(utf8));
}

std::string utf8OfPath(const std::filesystem::path& path) {
    return path.native();
}

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string reservedNameIn(const std::string& path) {
    (void)path;
    return "";
}

}  // namespace vq
