/*
 * Renders the display state to a palette image and writes it as a PNG named after the local time.
 * The folder is made first and a free name chosen before anything is rendered. Failure to make the
 * folder or write the file returns an empty string.
 */
#include "formats/screenshot_file.hpp"

#include <ctime>

#include "display/screen_image.hpp"
#include "formats/file_path.hpp"
#include "formats/png_file.hpp"

namespace fs = std::filesystem;

namespace vq {

namespace {

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

std::string saveScreenshotIn(const fs::path& folder, const DisplayState& display, bool blinkOn,
                             std::string& error) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed) {
        error = "cannot make " + utf8OfPath(folder) + ": " + failed.message();
        return {};
    }
    const std::string stamp = localStamp();
    fs::path path = folder / ("vardenquest-" + stamp + ".png");
    // With the plain name and -2 taken, this stops at -3. An exists() that fails gives false, so
    // it ends the loop too.
    for (int n = 2; fs::exists(path, failed); ++n)
        path = folder / ("vardenquest-" + stamp + "-" + std::to_string(n) + ".png");

    IndexedImage image;
    renderIndexed(display, image, blinkOn);
    if (!writePng(utf8OfPath(path), image, error)) return {};
    return utf8OfPath(path);
}

}  // namespace vq
