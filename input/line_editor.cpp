/*
 * Edits one line in place on the screen: a keystroke changes the buffer, then the cells from the
 * change onward are redrawn. Positions are buffer indexes, mapped to cells from the line's start
 * row and column. When the line runs past the window's bottom, the window scrolls and the start
 * row moves up with it, possibly above the window. The cursor is drawn by exclusive or, so the
 * caller hides it before handling a key and shows it again afterwards.
 */
#include "input/line_editor.hpp"

#include <algorithm>

#include "base/pc_keys.hpp"
#include "display/text_output.hpp"

namespace vq {

namespace {

bool isWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Control characters of the keys the editor knows.
constexpr uint8_t kCtrlB = 2, kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kCtrlG = 7, kCtrlK = 11,
                  kCtrlL = 12, kCtrlN = 14, kCtrlR = 18, kCtrlU = 21;
using keychar::kBackspace, keychar::kTab, keychar::kLineFeed, keychar::kEnter, keychar::kEsc;

}  // namespace

LineEditor::LineEditor(DisplayState& display) : display_(display) {
    line_.reserve(kMaxLength);
    if (display_.cursorColumn > display_.columns()) newLine(display_);
    startRow_ = display_.cursorRow;
    startColumn_ = display_.cursorColumn;
}

// Indexes count from 0, rows and columns from 1. With 80 columns and a start at row 5, column 79,
// index 1 has offset 79 and lands in column 80; index 2 has offset 80 and lands in row 6, column
// 1.
LineEditor::Cell LineEditor::cellOf(int index) const {
    const int offset = startColumn_ - 1 + index;
    return {startRow_ + offset / display_.columns(), offset % display_.columns() + 1};
}

bool LineEditor::canHold(int length) const {
    // The cell after the last character must exist too, for the cursor. On the
    // last screen row, below the scrolling window, the line cannot wrap.
    if (startRow_ > display_.windowBottom) return startColumn_ - 1 + length < display_.columns();
    return true;
}

bool LineEditor::makeVisible(int index) {
    while (cellOf(index).row > display_.windowBottom) {
        // A line that starts below the window does not move when the window scrolls, so scrolling
        // could never bring the cell into view.
        if (startRow_ > display_.windowBottom) return false;
        display_.cursorRow = display_.windowBottom;
        newLine(display_);  // scrolls the window by one row
        // The text already drawn went up one row, so the start follows it to keep each index on
        // its character.
        --startRow_;
    }
    return true;
}

void LineEditor::drawCell(int index, char c) {
    const Cell cell = cellOf(index);
    if (cell.row < display_.windowTop) return;  // scrolled off the top
    display_.cursorRow = cell.row;
    display_.cursorColumn = cell.column;
    printInline(display_, std::string_view(&c, 1));
}

// oldLength is the length before the edit, so cells that the shorter line no longer covers are
// blanked. Deleting the first of five characters redraws four and puts a space at index 4.
// Scrolling comes first because drawCell checks only the top of the window.
void LineEditor::redrawFrom(int from, int oldLength) {
    const int length = static_cast<int>(line_.size());
    const int end = std::max(length, oldLength);
    if (end > 0) makeVisible(end - 1);
    for (int i = from; i < end; ++i) drawCell(i, i < length ? line_[i] : ' ');
}

void LineEditor::moveTo(int index) {
    // Clamping lets callers step left from 0 or right from the end without a check of their own.
    cursor_ = std::clamp(index, 0, static_cast<int>(line_.size()));
    makeVisible(cursor_);
}

bool LineEditor::typeCharacter(char c) {
    const int length = static_cast<int>(line_.size());
    const bool extends = insert_ || cursor_ == length;
    // Overwriting inside the line does not lengthen it, so it still works when the line is full.
    if (extends && (length >= kMaxLength || !canHold(length + 1))) return false;
    if (insert_) {
        line_.insert(line_.begin() + cursor_, c);
    } else if (cursor_ == length) {
        line_.push_back(c);
    } else {
        line_[cursor_] = c;
    }
    // cursor_ still points at the new character here; moving it first would leave that cell
    // undrawn.
    redrawFrom(cursor_, length);
    moveTo(cursor_ + 1);
    return true;
}

// Clamping makes Del at the end of the line a no-op. The edit position is left alone, so a caller
// that removes text before it must move it too.
void LineEditor::erase(int from, int to) {
    const int length = static_cast<int>(line_.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (from == to) return;
    line_.erase(line_.begin() + from, line_.begin() + to);
    redrawFrom(from, length);
}

// Extended keys are chosen by scan code, the others by character. The beep is left to the caller
// through the refused flag.
LineEditor::Result LineEditor::handle(Keystroke key) {
    const int length = static_cast<int>(line_.size());
    Result result;

    if (key.isExtended()) {
        const uint8_t code = key.scanCode;
        // Only character 0 makes this a break; the same scan code with 0xE0 goes on to the switch
        // below.
        if (key.character == 0 && code == scan::kBreak) {
            result.outcome = Outcome::Break;
            return result;
        }
        switch (code) {
            case scan::kDel:
                erase(cursor_, cursor_ + 1);
                return result;
            case scan::kIns:
                insert_ = !insert_;
                return result;
            case scan::kUp:
            case scan::kDown:
                result.refused = true;
                return result;
            case scan::kCtrlEnd:
                insert_ = false;
                erase(cursor_, length);
                return result;
            case scan::kLeft:
                insert_ = false;
                moveTo(cursor_ - 1);
                return result;
            case scan::kRight:
                insert_ = false;
                // At the end of the line, Right types a space and so lengthens the line; it is
                // refused when there is no room.
                if (cursor_ == length) {
                    result.refused = !typeCharacter(' ');
                } else {
                    moveTo(cursor_ + 1);
                }
                return result;
            case scan::kHome:
                insert_ = false;
                moveTo(0);
                return result;
            case scan::kEnd:
                insert_ = false;
                moveTo(length);
                return result;
            // Goes back over separators, then to the start of the word before them: in "GO NORTH",
            // from the N at index 3, it ends at 0.
            case scan::kCtrlLeft: {
                insert_ = false;
                int i = cursor_;
                while (i > 0 && !isWordCharacter(line_[i - 1])) --i;
                while (i > 0 && isWordCharacter(line_[i - 1])) --i;
                moveTo(i);
                return result;
            }
            // Leaves the current word, then skips the separators: in "GO NORTH", from 0, it stops
            // at 2 and then at 3, the N.
            case scan::kCtrlRight: {
                insert_ = false;
                int i = cursor_;
                while (i < length && isWordCharacter(line_[i])) ++i;
                while (i < length && !isWordCharacter(line_[i])) ++i;
                moveTo(i);
                return result;
            }
            default:
                // Alt with a letter is refused; function keys, PgUp, PgDn and
                // every other extended key are ignored.
                result.refused = scan::isLetter(code);
                return result;
        }
    }

    switch (key.character) {
        case kEnter:
            insert_ = false;
            result.outcome = Outcome::Entered;
            return result;
        case kCtrlC:
            result.outcome = Outcome::Break;
            return result;
        case kBackspace:
            if (cursor_ > 0) {
                const int at = cursor_ - 1;
                erase(at, at + 1);
                moveTo(at);
            } else {
                // With nothing to the left, the first character is removed instead, as Del would
                // do.
                erase(0, 1);
            }
            return result;
        case kEsc:
        case kCtrlU:
            insert_ = false;
            erase(0, length);
            moveTo(0);
            return result;
        case kCtrlE:
            insert_ = false;
            erase(cursor_, length);
            return result;
        case kCtrlK:
            // Passing the extended key back through handle keeps both keys on one path; character
            // 0 marks it as extended.
            return handle({0, scan::kHome});
        case kCtrlN:
            return handle({0, scan::kEnd});
        case kCtrlB:
            return handle({0, scan::kCtrlLeft});
        case kCtrlF:
            return handle({0, scan::kCtrlRight});
        case kCtrlR:
            insert_ = !insert_;
            return result;
        case kTab:
            // Types at least one space, up to the next multiple of 8: five from index 3, eight
            // from index 8. Spaces typed before the line fills up stay. In overwrite mode they
            // replace the characters they pass.
            do {
                if (!typeCharacter(' ')) {
                    result.refused = true;
                    break;
                }
            } while (cursor_ % 8 != 0);
            return result;
        case kCtrlG:
        case kCtrlL:
            result.refused = true;
            return result;
        case kLineFeed:
            insert_ = false;
            return result;
        default:
            break;
    }
    // The other control characters have no meaning in the editor.
    if (key.character < 32) return result;
    result.refused = !typeCharacter(static_cast<char>(key.character));
    return result;
}

void LineEditor::toggleCursorCell() {
    DisplayState& d = display_;
    if (!d.isGraphics() || shownAt_.row < d.windowTop || shownAt_.row > d.rows()) return;
    const int h = d.geometry.cellHeight;
    // Insert mode starts halfway down the cell: with height 8 and row 3, the lines from 20 up to
    // but not including 24 are flipped, instead of from 16.
    const int top = h * (shownAt_.row - 1) + (shownInsert_ ? h / 2 : 0);
    const int bottom = h * shownAt_.row;
    const int left = 8 * (shownAt_.column - 1);
    const auto ink = static_cast<uint8_t>(shownColor_);
    for (int y = top; y < bottom; ++y) {
        uint8_t* p = &d.pixel(left, y);
        for (int x = 0; x < 8; ++x) p[x] ^= ink;
    }
    d.touch();
}

void LineEditor::showCursor() {
    if (cursorShown_) return;
    makeVisible(cursor_);
    // Place, shape and colour are remembered because hideCursor must flip exactly the same pixels,
    // whatever the edit position, mode or text colour is by then.
    shownAt_ = cellOf(cursor_);
    shownInsert_ = insert_;
    shownColor_ = display_.textColor;
    toggleCursorCell();
    cursorShown_ = true;
}

void LineEditor::hideCursor() {
    if (!cursorShown_) return;
    toggleCursorCell();
    cursorShown_ = false;
}

void LineEditor::moveBelow() {
    const int length = static_cast<int>(line_.size());
    // Uses the last character's cell, not the one after it, so a line that exactly fills its row
    // does not leave an extra empty row. An empty line counts as one character and stays on its
    // start row.
    display_.cursorRow = cellOf(std::max(length, 1) - 1).row;
    display_.cursorColumn = 1;
    newLine(display_);
}

void LineEditor::moveToEnd() {
    const int length = static_cast<int>(line_.size());
    // Must come before cellOf, since scrolling changes the start row from which the cell is worked
    // out.
    makeVisible(length);
    const Cell end = cellOf(length);
    display_.cursorRow = end.row;
    display_.cursorColumn = end.column;
}

}  // namespace vq
