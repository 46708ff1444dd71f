#include "platform/headless/shot_files.hpp"

#include <filesystem>

#include "display/screen_image.hpp"
#include "display/screen_text.hpp"
#include "formats/output_file.hpp"
#include "formats/png_file.hpp"

namespace vq {

bool writeShot(const DisplayState& display, const std::string& folder, const std::string& name,
               std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string base = (std::filesystem::path(folder) / name).string();
    IndexedImage image;
    renderIndexed(display, image);
    OutputFile picture(base + ".png"), text(base + ".txt");
    writePng(picture, image);
    text.write(screenText(display));
    // Both are written out before either is put in place, and the old picture
    // goes before the new text: a .png always stands beside its own .txt.
    if (picture.finish() && text.finish() && picture.removeOldTarget() && text.putInPlace() &&
        picture.putInPlace())
        return true;
    error = picture.failed() ? picture.error() : text.error();
    return false;
}

}  // namespace vq
