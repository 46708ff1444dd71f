#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/drawing_program.hpp"
#include "display/palette.hpp"

namespace vq {

inline constexpr int kMaxWidth = 640;
inline constexpr int kMaxHeight = 480;
inline constexpr int kMaxColumns = 80;
inline constexpr int kMaxRows = 30;
inline constexpr int kTextRows = 25;

// One cell of the mode 0 text page.
struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 7;
    bool operator==(const TextCell&) const = default;
};

// The prefix, scale and angle state of the drawing command interpreter; it
// outlives each string and is reset with the pen.
struct DrawCommandState {
    int scale = 0;  // 0: none; else a unit covers scale/4 pixels
    int angle = 0;  // degrees, 0 when none has been set
    bool blankNext = false;
    bool stayNext = false;
    // Sub-pixel remainder of the pen for rotated or scaled moves.
    double fractionX = 0.0;
    double fractionY = 0.0;
};

struct ModeGeometry {
    int width = 0;  // pixels; 0 for the text mode
    int height = 0;
    int columns = 80;
    int rows = 25;
    int cellHeight = 8;  // pixels per text row in graphics modes
    int defaultTextColor = 7;
    bool graphics = false;
};

// The one screen of the run: mode, pixels or text cells, palette, colours,
// text cursor and window, the pen and the drawing command state.
class DisplayState {
public:
    DisplayState();

    int mode = 0;
    bool colorSwitch = true;  // mode 0 only; the pair (mode, switch) is "the mode"
    ModeGeometry geometry;

    // Graphics modes: geometry.width x geometry.height colour numbers, row major.
    std::array<uint8_t, std::size_t{kMaxWidth} * kMaxHeight> pixels{};
    // Mode 0: geometry.columns x 25 cells, row major.
    std::array<TextCell, std::size_t{kMaxColumns} * kTextRows> cells{};
    // Every mode: the last character printed into each text cell since the
    // screen was cleared (0 when none), for the text dumps of the screen.
    std::array<uint8_t, std::size_t{kMaxColumns} * kMaxRows> printedCharacters{};

    Palette palette{};
    int textColor = 7;
    int backgroundColor = 0;
    int drawingColor = 7;

    int cursorRow = 1;
    int cursorColumn = 1;  // may be columns + 1: pending
    int windowTop = 1;
    int windowBottom = 24;

    int16_t penX = 0;
    int16_t penY = 0;
    DrawCommandState drawCommands;

    int bellsRung = 0;  // control code 7; the host may sound it

    // The steps of the last drawing string read, kept so the next string costs
    // no allocation once it has grown. Kept here rather than one a thread, as
    // MinGW's threads free a thread's own objects before their destructors run.
    DrawingProgram drawingScratch;

    // Bumped by every service call that changes what the screen shows.
    uint64_t version = 0;

    bool isGraphics() const { return geometry.graphics; }
    int width() const { return geometry.width; }
    int height() const { return geometry.height; }
    int columns() const { return geometry.columns; }
    int rows() const { return geometry.rows; }

    uint8_t& pixel(int x, int y) { return pixels[static_cast<size_t>(y) * geometry.width + x]; }
    uint8_t pixel(int x, int y) const {
        return pixels[static_cast<size_t>(y) * geometry.width + x];
    }
    TextCell& cell(int row, int column) {
        return cells[(row - 1) * geometry.columns + (column - 1)];
    }
    const TextCell& cell(int row, int column) const {
        return cells[(row - 1) * geometry.columns + (column - 1)];
    }
    uint8_t printedCharacter(int row, int column) const {
        return printedCharacters[(row - 1) * geometry.columns + (column - 1)];
    }

    void touch() { ++version; }
};

ModeGeometry geometryOfMode(int mode, int columnsOfModeLeft);

// Mode 0, 2, 12 or 13. For mode 0 the colour switch is on unless given as 0.
void setScreenMode(DisplayState& display, int mode, int colorSwitch = -1, int activePage = 0,
                   int visiblePage = 0);
void clearScreen(DisplayState& display);
void setTextColor(DisplayState& display, int color);
void moveCursor(DisplayState& display, int row, int column);
// value = red + 256 * green + 65536 * blue, each 0..63.
void setPaletteEntry(DisplayState& display, int attribute, int32_t value);

// Pen back to the centre, drawing command state reset, drawing colour := text colour.
void resetPen(DisplayState& display);

}  // namespace vq
