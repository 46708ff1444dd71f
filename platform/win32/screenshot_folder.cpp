/*
 * Looks the folders up afresh at each call and creates neither, so the fallback may not exist yet.
 */
#include "platform/win32/screenshot_folder.hpp"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

namespace vq {

namespace {

std::filesystem::path knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::filesystem::path found;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) found = path;
    // The shell's string is the caller's to free even after a failed lookup; freeing null does
    // nothing.
    CoTaskMemFree(path);
    return found;
}

}  // namespace

std::filesystem::path screenshotFolder() {
    std::error_code ignored;
    if (std::filesystem::path pictures = knownFolder(FOLDERID_Pictures);
        !pictures.empty() && std::filesystem::is_directory(pictures, ignored))
        return pictures;
    return knownFolder(FOLDERID_LocalAppData) / "Vardenquest" / "Screenshots";
}

}  // namespace vq
