#include "frontend/farewell.hpp"

#include <array>
#include <string_view>

#include "display/raster.hpp"
#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"

namespace vq {

namespace {

struct FarewellRow {
    std::string_view text;  // empty: the stripes show through
    int color;              // the grey ramp of mode 13, white down to dark grey
};

constexpr std::array<FarewellRow, 19> kFarewellRows = {{
    {"I hope that you enjoyed Vardenquest", 31},
    {"", 31},
    {"Volume 1.  Look for volume 2", 30},
    {"", 30},
    {"to be out in Summer 1996.", 29},
    {"", 29},
    {"", 28},
    {"", 28},
    {"", 27},
    {"Please write to the author Tazmir:", 27},
    {"", 26},
    {"tazmir@vornax.example.org", 26},
    {"", 25},
    {"May your quests be short and your", 25},
    {"", 25},
    {"steps many. Farewell, traveler!", 25},
    {"", 20},
    {"", 20},
    {"Version 3.0b", 20},
}};

}  // namespace

void drawFarewellStripes(DisplayState& d) {
    int color = 0;
    for (int x = 1; x <= 320; ++x) {
        // The lines run past the bottom edge, and the last one past the right.
        drawLine(d, x, 1, x, 319, color);
        ++color;
        if (color == 255) color = 17;
    }
}

Screen showFarewell(Machine& m) {
    DisplayState& d = m.display;
    setScreenMode(d, 13);
    drawFarewellStripes(d);
    int color = -1;
    for (const FarewellRow& row : kFarewellRows) {
        if (row.color != color) setTextColor(d, row.color);
        color = row.color;
        printLine(d, row.text);
    }
    // Only a new key ends the pause; then the oldest key waiting is taken, so a
    // key queued earlier lets the next screen go by at once.
    pauseSeconds(m, 0);
    waitForAnyKey(m);
    clearScreen(d);
    printLine(d, "HA! Thought it froze, eh?<g>");
    printLine(d, "Bye for real now. :)");
    waitForAnyKey(m);
    return Screen::Exit;
}

}  // namespace vq
