// vardenquest draw: runs drawing command strings on a cleared screen and writes
// the result as a PNG, for the people who author the game's pictures.
#include <charconv>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/cli/picture_output.hpp"
#include "app/cli/picture_tools.hpp"
#include "base/printable_text.hpp"
#include "display/display_state.hpp"
#include "display/draw_commands.hpp"

namespace vq {

namespace {

void printDrawHelp() {
    std::printf(
        "Usage: vardenquest draw [OPTION]... STRING...\n"
        "Run drawing command strings in order on a cleared screen and write it as a PNG.\n"
        "\n"
        "  --mode 2|12|13   screen mode (default 13)\n"
        "  --from X,Y       where the pen starts (default the centre of the screen)\n"
        "  -o OUT.png       the picture to write (default draw.png)\n"
        "  --zoom K         each pixel as K x K pixels, 1 to 16 (default 1)\n"
        "  --               the rest are strings, even when they begin with '-'\n"
        "  --help           show this help and exit\n"
        "\n"
        "A malformed string stops with the game's own message and status 1.\n");
}

// The whole text must be one number: 12a leaves a behind and is refused, as are +5 and an empty
// text. The range is that of int16_t, which runDrawTool relies on when it sets the pen. A refused
// 40000 has still been stored in value.
bool parseCoordinate(const char* first, const char* last, int& value) {
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc{} && result.ptr == last && value >= -32768 && value <= 32767;
}

bool parsePoint(const std::string& text, int& x, int& y) {
    const auto comma = text.find(',');
    // Splits at the first comma: 10,20 gives 10 and 20, while in 1,2,3 the second part 2,3 is not
    // a whole number and is refused.
    if (comma == std::string::npos) return false;
    const char* begin = text.data();
    return parseCoordinate(begin, begin + comma, x) &&
           parseCoordinate(begin + comma + 1, begin + text.size(), y);
}

}  // namespace

int runDrawTool(const std::vector<std::string>& args) {
    int mode = 13, zoom = 1, fromX = 0, fromY = 0;
    bool from = false;
    std::string output = "draw.png";
    std::vector<std::string> strings;
    bool optionsEnded = false;
    // Holds options only, so the same drawing string may be given more than once.
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // The test for an empty word guards a[0]. After -- every word is a string, a second --
        // included.
        if (optionsEnded || a.empty() || a[0] != '-') {
            strings.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (!given.insert(a).second) {
            return toolUsageError("draw", a + " is given twice");
        } else if (a == "--help") {
            printDrawHelp();
            return 0;
        } else if (a == "--mode") {
            // A missing value becomes an empty one and fails the same test as a wrong one.
            const std::string value = hasValue ? args[++i] : "";
            if (value == "2" || value == "12" || value == "13") {
                mode = std::stoi(value);
            } else {
                return toolUsageError("draw", "--mode needs 2, 12 or 13");
            }
        } else if (a == "--from") {
            // The index moves on only when a value is there, as the test before it stops the
            // evaluation otherwise.
            if (!hasValue || !parsePoint(args[++i], fromX, fromY))
                return toolUsageError("draw",
                                      "--from needs X,Y, two whole numbers from -32768 to 32767");
            from = true;
        } else if (a == "-o") {
            if (!hasValue || args[i + 1].empty()) return toolUsageError("draw", "-o needs a file");
            output = args[++i];
        } else if (a == "--zoom") {
            if (!hasValue || !parseZoom(args[++i], zoom))
                return toolUsageError("draw", "--zoom needs a whole number from 1 to 16");
        } else {
            return toolUsageError("draw", "unknown option '" + quotedInput(a) + "'");
        }
    }
    if (strings.empty()) return toolUsageError("draw", "no drawing command string given");

    DisplayState display;
    // The mode is set before the pen, so that a --from point is not lost to the mode's own
    // starting point.
    setScreenMode(display, mode);
    if (from) {
        display.penX = static_cast<int16_t>(fromX);
        display.penY = static_cast<int16_t>(fromY);
    }
    try {
        // The strings share one display: each goes on from the pen and picture the one before
        // left. A fault in any of them returns before a PNG is written.
        for (const std::string& s : strings) runDrawCommands(display, s);
    } catch (const FatalError& error) {
        return reportDrawingFault(error);
    }
    return writeScreenPng(display, output, zoom);
}

}  // namespace vq
