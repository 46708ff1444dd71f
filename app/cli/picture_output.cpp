/*
 * Gives the picture tools their common endings: a message on stderr paired with an exit status, or
 * the screen rendered to RGB and saved as a PNG. Usage errors give 2, a failed write or a drawing
 * fault 1.
 */
#include "app/cli/picture_output.hpp"

#include <charconv>
#include <cstdio>

#include "base/printable_text.hpp"
#include "display/screen_image.hpp"
#include "formats/png_file.hpp"

namespace vq {

int toolUsageError(const std::string& tool, const std::string& message) {
    std::fprintf(stderr, "vardenquest %s: %s\nTry 'vardenquest %s --help' for more information.\n",
                 tool.c_str(), printableText(message).c_str(), tool.c_str());
    return 2;
}

// from_chars stops at the first character that does not fit, so the end pointer must reach the end
// of the text: "4x" reads 4 but is refused. zoom may have changed even when the answer is false,
// as "17" stores 17 first.
bool parseZoom(const std::string& text, int& zoom) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), zoom);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && zoom >= 1 &&
           zoom <= 16;
}

int writeScreenPng(const DisplayState& display, const std::string& path, int zoom) {
    RgbImage image;
    renderScreen(display, image);
    std::string error;
    if (!writePng(path, image, zoom, error)) {
        std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int reportDrawingFault(const FatalError& error) {
    std::fprintf(stderr, "%s\n", error.message().c_str());
    if (!error.where().empty())
        std::fprintf(stderr, "in %s\n", printableText(error.where()).c_str());
    return 1;
}

}  // namespace vq
