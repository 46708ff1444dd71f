/*
 * Reads the screen back as UTF-8 text, cell by cell, from the text page or, in graphics modes,
 * from the record of printed characters. Each row keeps its trailing blanks and ends in a newline,
 * the last row included.
 */
#include "display/screen_text.hpp"

#include "display/cp437.hpp"

namespace vq {

uint8_t gridCharacter(const DisplayState& d, int row, int column) {
    if (!d.isGraphics()) return d.cell(row, column).character;
    const uint8_t c = d.printedCharacter(row, column);
    return c == 0 ? ' ' : c;
}

std::string screenText(const DisplayState& d) {
    std::string out;
    screenText(d, out);
    return out;
}

void screenText(const DisplayState& d, std::string& out) {
    out.clear();
    const int rows = d.isGraphics() ? d.rows() : kTextRows;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= d.columns(); ++column)
            appendUtf8(out, cp437ToUnicode(gridCharacter(d, row, column)));
        out += '\n';
    }
}

}  // namespace vq
