// vardenquest picture: lists the game's named pictures and draws one as a PNG.
#include <charconv>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/cli/picture_catalog.hpp"
#include "app/cli/picture_icon.hpp"
#include "app/cli/picture_output.hpp"
#include "app/cli/picture_tools.hpp"
#include "base/printable_text.hpp"
#include "display/display_state.hpp"
#include "formats/ico_file.hpp"
#include "formats/output_file.hpp"

namespace vq {

namespace {

void printPictureHelp() {
    std::printf(
        "Usage: vardenquest picture --list\n"
        "       vardenquest picture NAME [-o OUT.png] [--zoom K]\n"
        "       vardenquest picture NAME --icon SIZE|svg|ico [-o OUT]\n"
        "List the game's named pictures, or draw one on a cleared screen of its mode.\n"
        "\n"
        "  --list           one line a picture: name, screen mode, what it shows\n"
        "  -o OUT.png       the file to write (default NAME.png, NAME.svg or NAME.ico)\n"
        "  --zoom K         each pixel as K x K pixels, 1 to 16 (default 1)\n"
        "  --icon SIZE|svg|ico\n"
        "                   only what the picture draws, square on a transparent ground:\n"
        "                   a SIZE x SIZE PNG (1 to 1024), a scalable SVG drawing, or a\n"
        "                   Windows icon file of the sizes Windows shows, 16 to 256\n"
        "  --help           show this help and exit\n");
}

void listPictures() {
    const auto& catalog = pictureCatalog();
    if (catalog.empty()) std::printf("(no named pictures yet)\n");
    // The precision takes each length from size(), so the texts need not end in a zero byte.
    for (const NamedPicture& picture : catalog)
        std::printf("%-24.*s mode %-2d  %.*s\n", static_cast<int>(picture.name.size()),
                    picture.name.data(), picture.mode, static_cast<int>(picture.description.size()),
                    picture.description.data());
}

// The number counts only when the whole text was read: "64px" stops at the 'p' and is refused, as
// are "0", "1025" and an empty text.
bool parseIconSize(const std::string& text, int& size) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), size);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && size >= 1 &&
           size <= 1024;
}

// The icon of the picture drawn on the screen: `kind` is a size, "svg" or "ico".
int writePictureIcon(const DisplayState& display, const std::string& name, const std::string& kind,
                     std::string output) {
    std::string error;
    bool written = false;
    // Each kind renders first and writes last, so a picture that draws nothing ends as a usage
    // error, status 2, before an output file is touched.
    if (kind == "svg") {
        const std::string svg = iconSvg(display);
        if (svg.empty())
            return toolUsageError("picture", "'" + quotedInput(name) + "' draws nothing");
        if (output.empty()) output = name + ".svg";
        written = writeWholeFile(output, svg, error);
    } else if (kind == "ico") {
        std::vector<RgbaImage> images;
        // emplace_back adds an empty image and hands renderIcon a reference to it, so the images
        // stand in the order of the sizes. One size that fails gives up the whole icon file.
        for (const int size : kWindowsIconSizes) {
            if (!renderIcon(display, size, images.emplace_back()))
                return toolUsageError("picture", "'" + quotedInput(name) + "' draws nothing");
        }
        if (output.empty()) output = name + ".ico";
        written = writeIco(output, images, error);
    } else {
        RgbaImage image;
        // stoi cannot throw here: runPictureTool lets through only "svg", "ico" and texts that
        // parseIconSize has accepted.
        if (!renderIcon(display, std::stoi(kind), image))
            return toolUsageError("picture", "'" + quotedInput(name) + "' draws nothing");
        if (output.empty()) output = name + ".png";
        written = writeRgbaPng(output, image, error);
    }
    if (written) return 0;
    std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
    return 1;
}

}  // namespace

// Reads all the arguments before it acts on them, then checks which of them go together, and only
// then draws. The picture is drawn once into a DisplayState, from which either the icon or the
// whole screen is written.
int runPictureTool(const std::vector<std::string>& args) {
    bool list = false;
    int zoom = 1;
    // Kept apart from zoom because "--zoom 1" leaves the default value, yet must still be refused
    // beside --icon.
    bool zoomGiven = false;
    std::string name, output, icon;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // insert() says whether the option is new, so a repeated one is refused before it is
        // looked at. Values never come through here, as their option steps over them with ++i: in
        // "-o -o" the second one is the file's name.
        if (!a.empty() && a[0] == '-' && !given.insert(a).second) {
            return toolUsageError("picture", a + " is given twice");
        } else if (a == "--help") {
            // Help is answered at once: what follows it is not read, while a mistake before it has
            // already returned.
            printPictureHelp();
            return 0;
        } else if (a == "--list") {
            list = true;
        } else if (a == "-o") {
            if (!hasValue || args[i + 1].empty())
                return toolUsageError("picture", "-o needs a file");
            output = args[++i];
        } else if (a == "--zoom") {
            // || stops at a missing value, so ++i is reached only when there is an argument to
            // step to.
            if (!hasValue || !parseZoom(args[++i], zoom))
                return toolUsageError("picture", "--zoom needs a whole number from 1 to 16");
            zoomGiven = true;
        } else if (a == "--icon") {
            // Only the check needs this number. The text itself goes into icon, where
            // writePictureIcon tells the three kinds apart and reads a size again.
            int size = 0;
            if (!hasValue ||
                (args[i + 1] != "svg" && args[i + 1] != "ico" && !parseIconSize(args[i + 1], size)))
                return toolUsageError("picture", "--icon needs a size from 1 to 1024, svg or ico");
            icon = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            // A lone "-" lands here too, so it cannot name a picture.
            return toolUsageError("picture", "unknown option '" + quotedInput(a) + "'");
        } else if (name.empty()) {
            name = a;
        } else {
            std::string message = "one picture at a time ('";
            message.append(quotedInput(name)).append("', '").append(quotedInput(a)).append("')");
            return toolUsageError("picture", message);
        }
    }
    if (list) {
        if (!name.empty() || !icon.empty())
            return toolUsageError("picture", "--list takes no picture name");
        listPictures();
        return 0;
    }
    // An empty argument leaves name empty and so ends here as well, like no name at all.
    if (name.empty()) return toolUsageError("picture", "give a picture name or --list");
    if (!icon.empty() && zoomGiven)
        return toolUsageError("picture", "--icon sets its own size: give no --zoom");
    const NamedPicture* picture = findPicture(name);
    if (!picture)
        return toolUsageError("picture",
                              "no picture named '" + quotedInput(name) + "' (see --list)");

    DisplayState display;
    // The mode must be set before draw(), which is given only the display and not the mode it
    // should have.
    setScreenMode(display, picture->mode);
    try {
        picture->draw(display);
    } catch (const FatalError& error) {
        // A fault while drawing returns before the writers below, so no half-drawn picture is
        // saved.
        return reportDrawingFault(error);
    }
    if (!icon.empty()) return writePictureIcon(display, name, icon, output);
    return writeScreenPng(display, output.empty() ? name + ".png" : output, zoom);
}

}  // namespace vq
