/*
 * Holds the rules for changing the one screen: switching modes, clearing, and setting colours,
 * cursor and palette entries. A mode switch picks a geometry, and the clearing, the palette
 * defaults and the pen's start are then worked out from the mode and geometry stored in the
 * display. The public setters check their arguments before they write any field. Calls that alter
 * the visible picture bump the display's version; moving the cursor or choosing a text colour does
 * not.
 */
#include "display/display_state.hpp"

#include <algorithm>
#include <string>

#include "base/fatal_error.hpp"

namespace vq {

namespace {

// Reads d.mode, so the mode must be stored first. Entries not set here stay black.
void loadDefaultPalette(DisplayState& d) {
    d.palette = {};
    switch (d.mode) {
        case 2:
            d.palette[1] = {63, 63, 63};
            break;
        case 13:
            d.palette = standardVgaPalette();
            break;
        default:  // modes 0 and 12
            for (int i = 0; i < 16; ++i) d.palette[i] = standardColors()[i];
            break;
    }
}

// Clears only the area the current geometry uses: mode 13 resets 64000 bytes of the pixel array
// and leaves the rest stale. The attribute matters only for text.
void clearWholeScreen(DisplayState& d, uint8_t attribute) {
    if (d.isGraphics()) {
        std::fill_n(d.pixels.begin(), d.width() * d.height(), uint8_t{0});
    } else {
        std::fill_n(d.cells.begin(), d.columns() * kTextRows, TextCell{' ', attribute});
    }
    std::fill(d.printedCharacters.begin(), d.printedCharacters.end(), uint8_t{0});
}

std::string numberList(int a, int b) {
    return std::to_string(a) + ", " + std::to_string(b);
}

}  // namespace

// Text mode keeps 40 columns only when the mode being left had 40, so 13 to 0 gives 40 and 12 to 0
// gives 80.
ModeGeometry geometryOfMode(int mode, int columnsOfModeLeft) {
    switch (mode) {
        case 0:
            return {0, 0, columnsOfModeLeft == 40 ? 40 : 80, 25, 16, 7, false};
        case 2:
            return {640, 200, 80, 25, 8, 1, true};
        case 12:
            return {640, 480, 80, 30, 16, 15, true};
        case 13:
            return {320, 200, 40, 25, 8, 15, true};
        default:
            return {};
    }
}

DisplayState::DisplayState() {
    // The run starts on the 80 x 25 colour text page it was started from.
    mode = 0;
    colorSwitch = true;
    geometry = geometryOfMode(0, 80);
    loadDefaultPalette(*this);
    clearWholeScreen(*this, 7);
    textColor = 7;
    drawingColor = 7;
    windowTop = 1;
    windowBottom = geometry.rows - 1;
}

void resetPen(DisplayState& d) {
    d.drawCommands = {};
    d.penX = static_cast<int16_t>(d.width() / 2);
    d.penY = static_cast<int16_t>(d.height() / 2);
    d.drawingColor = d.textColor;
}

void setScreenMode(DisplayState& d, int mode, int colorSwitch, int activePage, int visiblePage) {
    if (mode != 0 && mode != 2 && mode != 12 && mode != 13)
        illegalFunctionCall("setScreenMode: mode " + std::to_string(mode));
    if (activePage != 0 || visiblePage != 0)
        illegalFunctionCall("setScreenMode: pages " + numberList(activePage, visiblePage));
    // The default of -1 counts as on in mode 0; graphics modes always store false, so the switch
    // cannot make them look changed.
    const bool switchOn = mode == 0 && colorSwitch != 0;
    // Asking for the current mode again keeps the picture, palette, cursor and pen.
    if (mode == d.mode && switchOn == d.colorSwitch) return;

    // Read before the geometry is overwritten below.
    const int columnsLeft = d.columns();
    d.mode = mode;
    d.colorSwitch = switchOn;
    d.geometry = geometryOfMode(mode, columnsLeft);
    clearWholeScreen(d, 7);
    loadDefaultPalette(d);
    d.textColor = d.geometry.defaultTextColor;
    d.backgroundColor = 0;
    d.windowTop = 1;
    d.windowBottom = d.rows() - 1;
    d.cursorRow = 1;
    d.cursorColumn = 1;
    // Comes after the geometry and text colour, since the pen takes its centre and colour from
    // them.
    resetPen(d);
    d.touch();
}

void clearScreen(DisplayState& d) {
    if (d.isGraphics()) {
        std::fill_n(d.pixels.begin(), d.width() * d.height(),
                    static_cast<uint8_t>(d.backgroundColor));
        resetPen(d);
    } else {
        // Background goes in bits 4 to 6, the colour's low four bits in 0 to 3, and colours 16 to
        // 31 set bit 7: text 20 on background 1 gives 0x94.
        const auto attribute = static_cast<uint8_t>(
            ((d.backgroundColor & 7) << 4) | (d.textColor & 15) | (d.textColor >= 16 ? 0x80 : 0));
        std::fill_n(d.cells.begin(), d.columns() * kTextRows, TextCell{' ', attribute});
    }
    std::fill(d.printedCharacters.begin(), d.printedCharacters.end(), uint8_t{0});
    d.cursorRow = 1;
    d.cursorColumn = 1;
    d.touch();
}

void setTextColor(DisplayState& d, int color) {
    int highest = 0;
    switch (d.mode) {
        case 0:
            highest = 31;
            break;
        case 12:
            highest = 15;
            break;
        case 13:
            highest = 255;
            break;
        default:
            // Even colour 0 exceeds -1, so every colour is refused.
            highest = -1;
            break;  // mode 2 takes no text colour
    }
    if (color < 0 || color > highest)
        illegalFunctionCall("setTextColor: colour " + std::to_string(color) + " in mode " +
                            std::to_string(d.mode));
    d.textColor = color;
}

void moveCursor(DisplayState& d, int row, int column) {
    if (row < 1 || row > d.rows() || column < 1 || column > d.columns())
        illegalFunctionCall("moveCursor: row, column " + numberList(row, column));
    d.cursorRow = row;
    d.cursorColumn = column;
}

void setPaletteEntry(DisplayState& d, int attribute, int32_t value) {
    const int highest = d.mode == 13 ? 255 : d.mode == 2 ? 1 : 15;
    // For example, 8255 = 63 + 256 * 32 unpacks to red 63, green 32, blue 0.
    const int red = value & 0xFF, green = (value >> 8) & 0xFF, blue = (value >> 16) & 0xFF;
    if (attribute < 0 || attribute > highest || value < 0 || red > 63 || green > 63 || blue > 63 ||
        (value >> 24) != 0)
        illegalFunctionCall("setPaletteEntry: attribute, value " + std::to_string(attribute) +
                            ", " + std::to_string(value));
    d.palette[attribute] = {static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                            static_cast<uint8_t>(blue)};
    d.touch();
}

}  // namespace vq
