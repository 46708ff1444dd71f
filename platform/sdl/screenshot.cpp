/*
 * Chooses the folder for a screenshot from the environment and leaves the writing to
 * saveScreenshotIn. The desktop's pictures folder wins only if it already exists and is not the
 * home folder itself. Otherwise the path lies under the XDG data folder, and the choice is made
 * afresh at each call.
 */
#include "platform/sdl/screenshot.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "formats/screenshot_file.hpp"

namespace fs = std::filesystem;

namespace vq {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR as the desktop's user-dirs.dirs names it ("$HOME/Pictures").
fs::path picturesFolder(const fs::path& home) {
    if (const std::string set = environment("XDG_PICTURES_DIR"); !set.empty()) return set;
    const std::string config = environment("XDG_CONFIG_HOME");
    std::ifstream dirs((config.empty() ? home / ".config" : fs::path(config)) / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        // The key is tested first, so back() is not asked of an empty line.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME=/home/ann, "$HOME/Pictures" becomes /home/ann/Pictures; 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
        return value;
    }
    return {};
}

fs::path screenshotFolder() {
    const fs::path home = environment("HOME");
    // With an error code passed, is_directory answers false on failure instead of throwing.
    std::error_code ignored;
    if (fs::path pictures = picturesFolder(home);
        !pictures.empty() && pictures != home && fs::is_directory(pictures, ignored))
        return pictures;
    const std::string data = environment("XDG_DATA_HOME");
    return (data.empty() ? home / ".local" / "share" : fs::path(data)) / "vardenquest" /
           "screenshots";
}

}  // namespace

std::string saveScreenshot(const DisplayState& display, bool blinkOn, std::string& error) {
    return saveScreenshotIn(screenshotFolder(), display, blinkOn, error);
}

}  // namespace vq
