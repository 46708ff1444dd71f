/*
 * Prints strings byte by byte onto a screen kept as text cells or as pixels, acting on control
 * codes and scrolling inside a window of rows. Text goes through printItem, which may start a new
 * line first, then to printByte, which moves the cursor or has drawGlyph fill one cell. Rows and
 * columns count from 1. printedCharacters records the code of each cell in both modes, so it must
 * be cleared and scrolled together with the cells or pixels.
 */
#include "display/text_output.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "display/glyph_row_mask.hpp"
#include "display/glyphs.hpp"
#include "display/number_text.hpp"

namespace vq {

namespace {

// Background goes in bits 4 to 6 and the low text colour bits in 0 to 3; a colour of 16 or more
// sets bit 7. Colour 20 on background 1 gives 0x94.
uint8_t textAttribute(const DisplayState& d) {
    return static_cast<uint8_t>(((d.backgroundColor & 7) << 4) | (d.textColor & 15) |
                                (d.textColor >= 16 ? 0x80 : 0));
}

// A glyph replaces its whole cell: glyph pixels in the text colour, the rest 0.
// Says whether the cell changed, so reprinting what is there changes nothing.
bool drawGlyph(DisplayState& d, int row, int column, uint8_t code) {
    uint8_t& printed = d.printedCharacters[(row - 1) * d.columns() + (column - 1)];
    bool changed = printed != code;
    printed = code;
    if (!d.isGraphics()) {
        const TextCell cell{code, textAttribute(d)};
        changed |= d.cell(row, column) != cell;
        d.cell(row, column) = cell;
        return changed;
    }
    const int h = d.geometry.cellHeight;
    const uint8_t* glyph = h == 16 ? kGlyphs8x16[code] : kGlyphs8x8[code];
    const uint64_t ink = kEveryByte * static_cast<uint8_t>(d.textColor);
    uint8_t* p = &d.pixel(8 * (column - 1), h * (row - 1));
    // Gathers the changed bits of every row: the same code may be reprinted in another colour or
    // over a drawing, which the recorded code alone would miss.
    uint64_t differs = 0;
    for (int y = 0; y < h; ++y, p += d.width()) {
        const uint64_t pixels = glyphRowMask(glyph[y]) & ink;
        uint64_t before = 0;
        std::memcpy(&before, p, sizeof before);
        differs |= before ^ pixels;
        std::memcpy(p, &pixels, sizeof pixels);
    }
    return changed || differs != 0;
}

void clearTextRows(DisplayState& d, int firstRow, int lastRow) {
    const int columns = d.columns();
    const auto first = static_cast<std::ptrdiff_t>(firstRow - 1) * columns;
    const auto end = static_cast<std::ptrdiff_t>(lastRow) * columns;
    // With 80 columns, rows 3 to 5 are entries 160 to 399. The record gets 0, not a space, so a
    // space printed on a cleared row still counts as a change.
    std::fill(d.printedCharacters.begin() + first, d.printedCharacters.begin() + end, uint8_t{0});
    if (d.isGraphics()) {
        const auto rowPixels = static_cast<std::ptrdiff_t>(d.geometry.cellHeight) * d.width();
        std::fill(d.pixels.begin() + (firstRow - 1) * rowPixels,
                  d.pixels.begin() + lastRow * rowPixels, uint8_t{0});
    } else {
        std::fill(d.cells.begin() + first, d.cells.begin() + end, TextCell{' ', textAttribute(d)});
    }
}

// Window rows 2.. move up one text row; the bottom row of the window is blanked.
void scrollWindow(DisplayState& d) {
    const int columns = d.columns();
    const int top = d.windowTop, bottom = d.windowBottom;
    if (bottom > top) {
        const size_t above = static_cast<size_t>(top - 1) * columns;
        const size_t from = static_cast<size_t>(top) * columns;
        const size_t moved = static_cast<size_t>(bottom - top) * columns;
        // Source and target overlap once the window has three rows, hence memmove.
        std::memmove(&d.printedCharacters[above], &d.printedCharacters[from], moved);
        if (d.isGraphics()) {
            const size_t rowBytes = static_cast<size_t>(d.geometry.cellHeight) * d.width();
            std::memmove(&d.pixels[static_cast<size_t>(top - 1) * rowBytes],
                         &d.pixels[static_cast<size_t>(top) * rowBytes],
                         static_cast<size_t>(bottom - top) * rowBytes);
        } else {
            std::memmove(&d.cells[above], &d.cells[from], moved * sizeof(TextCell));
        }
    }
    clearTextRows(d, bottom, bottom);
    d.touch();
}

// Says whether the byte changed what the screen shows.
bool printByte(DisplayState& d, uint8_t code) {
    switch (code) {
        case 7:
            ++d.bellsRung;
            return false;
        case 9: {
            bool changed = false;
            // At least one space is printed, so a tab at column 9 goes on to 17.
            do {
                changed |= printByte(d, ' ');
            } while ((d.cursorColumn - 1) % 8 != 0);
            return changed;
        }
        case 10:
        case 13:
            newLine(d);
            return false;
        case 11:
            d.cursorRow = d.windowTop;
            d.cursorColumn = 1;
            return false;
        case 12:
            clearTextRows(d, d.windowTop, d.windowBottom);
            d.cursorRow = d.windowTop;
            d.cursorColumn = 1;
            return true;
        case 28:
            d.cursorColumn = std::min(d.cursorColumn + 1, d.columns());
            return false;
        case 29:
            // After a full row the cursor stands one past the last column. The inner min brings it
            // back first, so 81 on an 80-column screen becomes 79.
            d.cursorColumn = std::max(std::min(d.cursorColumn, d.columns()) - 1, 1);
            return false;
        case 30:
            d.cursorRow = std::max(d.cursorRow - 1, d.windowTop);
            return false;
        case 31:
            d.cursorRow = std::min(d.cursorRow + 1, d.windowBottom);
            return false;
        default:
            break;
    }
    // The wrap waits for the next glyph. Done right after the last column, it would scroll a full
    // bottom row too early and make printLine skip a row.
    if (d.cursorColumn > d.columns()) newLine(d);
    const bool changed = drawGlyph(d, d.cursorRow, d.cursorColumn, code);
    ++d.cursorColumn;
    return changed;
}

void printItem(DisplayState& d, std::string_view item) {
    // With 40 columns and the cursor at 38, room is 3, so a 4-byte item starts on a fresh row.
    const int room = d.cursorColumn > d.columns() ? 0 : d.columns() - d.cursorColumn + 1;
    if (static_cast<int>(item.size()) > room && d.cursorColumn != 1) newLine(d);
    bool changed = false;
    for (char c : item) changed |= printByte(d, static_cast<uint8_t>(c));
    // A menu reprints its cursor on every pass: only a real change counts.
    if (changed) d.touch();
}

}  // namespace

void newLine(DisplayState& d) {
    d.cursorColumn = 1;
    // A cursor left below the window comes back to its bottom row, which the scroll has just
    // blanked for the next text.
    if (d.cursorRow > d.windowBottom) {
        d.cursorRow = d.windowBottom;
        scrollWindow(d);
    } else if (d.cursorRow == d.windowBottom) {
        scrollWindow(d);
    } else {
        ++d.cursorRow;
    }
}

void printLine(DisplayState& d, std::string_view text) {
    printItem(d, text);
    newLine(d);
}

void printInline(DisplayState& d, std::string_view text) {
    printItem(d, text);
}

void printAt(DisplayState& d, int row, int column, std::string_view text) {
    moveCursor(d, row, column);
    printLine(d, text);
}

void printNumber(DisplayState& d, float value) {
    printItem(d, numberText(value));
}

}  // namespace vq
