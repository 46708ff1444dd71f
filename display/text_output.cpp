#include "display/text_output.hpp"

#include <algorithm>
#include <cstring>

#include "display/glyphs.hpp"
#include "display/number_text.hpp"

namespace vq {

namespace {

uint8_t textAttribute(const DisplayState& d) {
    return static_cast<uint8_t>(((d.backgroundColor & 7) << 4) | (d.textColor & 15) |
                                (d.textColor >= 16 ? 0x80 : 0));
}

// A glyph replaces its whole cell: glyph pixels in the text colour, the rest 0.
void drawGlyph(DisplayState& d, int row, int column, uint8_t code) {
    d.printedCharacters[(row - 1) * d.columns() + (column - 1)] = code;
    if (!d.isGraphics()) {
        d.cell(row, column) = {code, textAttribute(d)};
        return;
    }
    const int h = d.geometry.cellHeight;
    const uint8_t* glyph = h == 16 ? kGlyphs8x16[code] : kGlyphs8x8[code];
    const auto ink = static_cast<uint8_t>(d.textColor);
    uint8_t* p = &d.pixel(8 * (column - 1), h * (row - 1));
    for (int y = 0; y < h; ++y, p += d.width()) {
        const uint8_t bits = glyph[y];
        for (int x = 0; x < 8; ++x) p[x] = (bits & (0x80 >> x)) ? ink : 0;
    }
}

void clearTextRows(DisplayState& d, int firstRow, int lastRow) {
    const int columns = d.columns();
    std::fill(d.printedCharacters.begin() + (firstRow - 1) * columns,
              d.printedCharacters.begin() + lastRow * columns, uint8_t{0});
    if (d.isGraphics()) {
        const int h = d.geometry.cellHeight;
        std::fill(d.pixels.begin() + static_cast<size_t>((firstRow - 1) * h) * d.width(),
                  d.pixels.begin() + static_cast<size_t>(lastRow * h) * d.width(), uint8_t{0});
    } else {
        std::fill(d.cells.begin() + (firstRow - 1) * columns, d.cells.begin() + lastRow * columns,
                  TextCell{' ', textAttribute(d)});
    }
}

// Window rows 2.. move up one text row; the bottom row of the window is blanked.
void scrollWindow(DisplayState& d) {
    const int columns = d.columns();
    const int top = d.windowTop, bottom = d.windowBottom;
    if (bottom > top) {
        std::memmove(&d.printedCharacters[(top - 1) * columns], &d.printedCharacters[top * columns],
                     static_cast<size_t>((bottom - top) * columns));
        if (d.isGraphics()) {
            const size_t rowBytes = static_cast<size_t>(d.geometry.cellHeight) * d.width();
            std::memmove(&d.pixels[(top - 1) * rowBytes], &d.pixels[top * rowBytes],
                         (bottom - top) * rowBytes);
        } else {
            std::memmove(&d.cells[(top - 1) * columns], &d.cells[top * columns],
                         static_cast<size_t>((bottom - top) * columns) * sizeof(TextCell));
        }
    }
    clearTextRows(d, bottom, bottom);
}

void printByte(DisplayState& d, uint8_t code) {
    switch (code) {
        case 7:
            ++d.bellsRung;
            return;
        case 9:
            do {
                printByte(d, ' ');
            } while ((d.cursorColumn - 1) % 8 != 0);
            return;
        case 10:
        case 13:
            newLine(d);
            return;
        case 11:
            d.cursorRow = d.windowTop;
            d.cursorColumn = 1;
            return;
        case 12:
            clearTextRows(d, d.windowTop, d.windowBottom);
            d.cursorRow = d.windowTop;
            d.cursorColumn = 1;
            return;
        case 28:
            d.cursorColumn = std::min(d.cursorColumn + 1, d.columns());
            return;
        case 29:
            d.cursorColumn = std::max(std::min(d.cursorColumn, d.columns()) - 1, 1);
            return;
        case 30:
            d.cursorRow = std::max(d.cursorRow - 1, d.windowTop);
            return;
        case 31:
            d.cursorRow = std::min(d.cursorRow + 1, d.windowBottom);
            return;
        default:
            break;
    }
    if (d.cursorColumn > d.columns()) newLine(d);
    drawGlyph(d, d.cursorRow, d.cursorColumn, code);
    ++d.cursorColumn;
}

void printItem(DisplayState& d, std::string_view item) {
    const int room = d.cursorColumn > d.columns() ? 0 : d.columns() - d.cursorColumn + 1;
    if (static_cast<int>(item.size()) > room && d.cursorColumn != 1) newLine(d);
    for (char c : item) printByte(d, static_cast<uint8_t>(c));
    d.touch();
}

}  // namespace

void newLine(DisplayState& d) {
    d.cursorColumn = 1;
    if (d.cursorRow > d.windowBottom) {
        d.cursorRow = d.windowBottom;
        scrollWindow(d);
    } else if (d.cursorRow == d.windowBottom) {
        scrollWindow(d);
    } else {
        ++d.cursorRow;
    }
    d.touch();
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
