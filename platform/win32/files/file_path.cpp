// File names on Windows are UTF-16: every name goes through the wide calls, so
// any folder a player has (Ü, Д, a CJK name) and paths past MAX_PATH (the
// manifest is longPathAware) work.
#include "formats/file_path.hpp"

#include <cstdlib>

#include "platform/win32/files/wide_text.hpp"

namespace vq {

std::filesystem::path pathOfUtf8(std::string_view utf8) {
    return std::filesystem::path(wideOf(utf8));
}

std::string utf8OfPath(const std::filesystem::path& path) {
    return utf8Of(path.native());
}

std::FILE* openFile(const std::string& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(wideOf(path).c_str(), wideMode.c_str());
}

std::string environmentText(const char* name) {
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wideName.c_str());
    return value ? utf8Of(value) : "";
}

std::string reservedNameIn(const std::string& path) {
    return windowsDeviceNameIn(path);
}

}  // namespace vq
