#pragma once

#include <string>

#include "display/display_state.hpp"
#include "input/keyboard.hpp"

namespace vq {

// The screen editor of one typed entry. The line begins at the text cursor and
// runs on over the following rows; the editor keeps the buffer, the edit
// position and the insert flag, and redraws the changed part of the line.
class LineEditor {
public:
    static constexpr int kMaxLength = 255;

    enum class Outcome { Editing, Entered, Break };
    struct Result {
        Outcome outcome = Outcome::Editing;
        bool refused = false;  // the key is answered with a beep
    };

    // Starts an empty line at the display's cursor (a pending column first
    // starts a new row, as printing would).
    explicit LineEditor(DisplayState& display);

    Result handle(Keystroke key);

    // The cursor is the text colour combined by exclusive or into the cell at the
    // edit position: the whole cell in overwrite mode, its lower half in insert
    // mode. Drawing it a second time removes it.
    void showCursor();
    void hideCursor();

    // After Enter: the text cursor to the start of the row below the line.
    void moveBelow();
    // The text cursor to the cell after the last character.
    void moveToEnd();

    const std::string& text() const { return line_; }
    int cursor() const { return cursor_; }
    bool insertMode() const { return insert_; }

private:
    struct Cell {
        int row;
        int column;
    };
    Cell cellOf(int index) const;
    // The rows above may scroll away so that the cell of index is on the screen.
    bool makeVisible(int index);
    bool canHold(int length) const;

    bool typeCharacter(char c);
    void erase(int from, int to);
    void moveTo(int index);
    void redrawFrom(int from, int oldLength);
    void drawCell(int index, char c);
    void toggleCursorCell();

    DisplayState& display_;
    std::string line_;
    int cursor_ = 0;
    bool insert_ = false;
    int startRow_ = 1;
    int startColumn_ = 1;

    bool cursorShown_ = false;
    Cell shownAt_{1, 1};
    bool shownInsert_ = false;
    int shownColor_ = 0;
};

}  // namespace vq
