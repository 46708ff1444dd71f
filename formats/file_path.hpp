#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The game keeps every file name as UTF-8 text, whatever the system's code page.
// These turn such a name into the system's own and back; each operating system
// answers them beside its file_system.cpp. On Windows a std::filesystem::path
// made from a narrow string reads it in the C library's code page, byte by byte,
// so a name is never made or read any other way than through these.

namespace vq {

std::filesystem::path pathOfUtf8(std::string_view utf8);
std::string utf8OfPath(const std::filesystem::path& path);

// std::fopen for a UTF-8 name.
std::FILE* openFile(const std::string& path, const char* mode);

// The environment variable as UTF-8; empty when it is not set.
std::string environmentText(const char* name);

// The name in the path that the system keeps for a device, so that no file or
// folder can be made under it; empty when there is none. Only Windows has such
// names: con, prn, aux, nul, com0 to com9, lpt0 to lpt9, conin$ and conout$, in
// any case, with any extension ("nul.txt"), in any folder.
std::string reservedNameIn(const std::string& path);
// The Windows rule itself, for any system: a name in path, split at '/' and '\'.
std::string windowsDeviceNameIn(std::string_view path);

}  // namespace vq
