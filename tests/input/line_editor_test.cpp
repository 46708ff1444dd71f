/*
 * Drives a LineEditor with keystrokes and checks its text, cursor and insert mode against what
 * stands on the display. Small helpers build key sequences that are joined with +, and the fixture
 * feeds them to handle() one at a time while counting the refused ones. The editor starts its line
 * at the display's cursor, so the tests place that cursor before they construct it. Later tests
 * cover wrapping, scrolling, the length limit and the pixels of the cursor.
 */
#include "input/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_state.hpp"
#include "display/text_output.hpp"

namespace vq {
namespace {

// Keys as the keyboard layer delivers them.
const Keystroke kBackspace{8, 14}, kTab{9, 15}, kEnter{13, 28}, kEsc{27, 1}, kLineFeed{10, 28},
    kLeft{0, 75}, kRight{0, 77}, kUp{0, 72}, kDown{0, 80}, kHome{0, 71}, kEnd{0, 79}, kIns{0, 82},
    kDel{0, 83}, kCtrlLeft{0, 115}, kCtrlRight{0, 116}, kCtrlEnd{0, 117}, kPgUp{0, 73},
    kPgDn{0, 81}, kF1{0, 59}, kF12{0, 134}, kAltX{0, 45}, kCtrlBreak{0, 0};
// Control characters are the letter's place in the alphabet: 'C' - 'A' + 1 = 3. The letter must be
// upper case, or the result is no control code.
Keystroke ctrl(char letter) {
    return {static_cast<uint8_t>(letter - 'A' + 1), 0};
}

// The scan code stays 0, so the editor has to recognise typed text by its character alone.
std::vector<Keystroke> typed(const std::string& text) {
    std::vector<Keystroke> keys;
    for (char c : text) keys.push_back({static_cast<uint8_t>(c), 0});
    return keys;
}
// The left side is taken by value and extended, so a chain such as typed("ab") + kLeft +
// typed("X") grows from left to right in the order the keys are pressed.
std::vector<Keystroke> operator+(std::vector<Keystroke> a, const std::vector<Keystroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Keystroke> operator+(std::vector<Keystroke> a, Keystroke b) {
    a.push_back(b);
    return a;
}

std::string rowText(const DisplayState& d, int row, int from, int count) {
    std::string text;
    for (int c = from; c < from + count; ++c) {
        const uint8_t ch = d.printedCharacter(row, c);
        // A cell where nothing was printed reads as 0 and becomes a dot, which keeps it apart from
        // a blank the editor has written.
        text.push_back(ch ? static_cast<char>(ch) : '.');
    }
    return text;
}

struct EditorFixture : ::testing::Test {
    EditorFixture() {
        setScreenMode(d, 13);
        moveCursor(d, 3, 5);
    }
    int refusals = 0;
    // Returns the outcome of the last key only. The refusals add up over several calls within a
    // test, so a later expectation includes the earlier ones.
    LineEditor::Outcome run(LineEditor& editor, const std::vector<Keystroke>& keys) {
        LineEditor::Outcome last = LineEditor::Outcome::Editing;
        for (const Keystroke& k : keys) {
            const auto r = editor.handle(k);
            refusals += r.refused ? 1 : 0;
            last = r.outcome;
        }
        return last;
    }
    DisplayState d;
};

// Tab fills with blanks up to the next multiple of 8, so 2 goes to 8 and 8 to 16. Backspace at the
// start removes the character under the cursor, and Right at the end types a blank. Insert mode
// survives Backspace, Del and Tab but ends with Left, Esc or even an ignored key such as a line
// feed. Refused keys are counted; ignored ones are not.
TEST_F(EditorFixture, EveryEditingKey) {
    struct Case {
        const char* name;
        std::vector<Keystroke> keys;
        const char* text;
        // Counted in characters from the start of the line, beginning at 0, and not in screen
        // columns.
        int cursor;
        bool insert;
        int refusals;
    };
    const Case cases[] = {
        {"overwrite", typed("abcd") + kHome + typed("XY"), "XYcd", 2, false, 0},
        {"insert", typed("abcd") + kHome + kIns + typed("XY"), "XYabcd", 2, true, 0},
        {"Ctrl+R toggles", typed("ab") + kLeft + ctrl('R') + typed("X"), "aXb", 2, true, 0},
        {"Ins twice", typed("ab") + kIns + kIns + kHome + typed("X"), "Xb", 1, false, 0},
        {"backspace", typed("abcd") + kLeft + kBackspace, "abd", 2, false, 0},
        {"backspace at start", typed("abcd") + kHome + kBackspace, "bcd", 0, false, 0},
        {"backspace empty", {kBackspace}, "", 0, false, 0},
        {"backspace keeps insert", typed("ab") + kIns + kBackspace, "a", 1, true, 0},
        {"del", typed("abcd") + kHome + kRight + kDel, "acd", 1, false, 0},
        {"del at end", typed("ab") + kDel, "ab", 2, false, 0},
        {"del keeps insert", typed("ab") + kHome + kIns + kDel, "b", 0, true, 0},
        {"esc", typed("abcd") + kLeft + kEsc, "", 0, false, 0},
        {"esc ends insert", typed("ab") + kIns + kEsc, "", 0, false, 0},
        {"ctrl+u", typed("abcd") + ctrl('U'), "", 0, false, 0},
        {"ctrl+end", typed("abcd") + kLeft + kLeft + kCtrlEnd, "ab", 2, false, 0},
        {"ctrl+e", typed("abcd") + kHome + kIns + ctrl('E'), "", 0, false, 0},
        {"left stops", typed("ab") + kLeft + kLeft + kLeft, "ab", 0, false, 0},
        {"left ends insert", typed("ab") + kIns + kLeft, "ab", 1, false, 0},
        {"right moves", typed("ab") + kHome + kRight, "ab", 1, false, 0},
        {"right at end types", typed("ab") + kRight + kRight, "ab  ", 4, false, 0},
        {"home end", typed("abc") + kHome + kEnd, "abc", 3, false, 0},
        {"ctrl+k ctrl+n", typed("abc") + ctrl('K') + kIns + ctrl('N'), "abc", 3, false, 0},
        {"ctrl+left", typed("one two  three") + kCtrlLeft, "one two  three", 9, false, 0},
        {"ctrl+left twice", typed("one two  three") + kCtrlLeft + ctrl('B'), "one two  three", 4,
         false, 0},
        {"ctrl+left none", typed("  ab") + kCtrlLeft + kCtrlLeft, "  ab", 0, false, 0},
        {"ctrl+right", typed("one, two") + kHome + kCtrlRight, "one, two", 5, false, 0},
        {"ctrl+f to end", typed("one, two") + kHome + ctrl('F') + ctrl('F'), "one, two", 8, false,
         0},
        {"tab", typed("ab") + kTab, "ab      ", 8, false, 0},
        {"tab at multiple", typed("abcdefgh") + kTab, "abcdefgh        ", 16, false, 0},
        {"tab overwrites", typed("abcdefghij") + kHome + kTab, "        ij", 8, false, 0},
        {"tab keeps insert", typed("ab") + kHome + kIns + kTab, "        ab", 8, true, 0},
        {"refused keys", typed("ab") + kUp + kDown + ctrl('G') + ctrl('L') + kAltX, "ab", 2, false,
         5},
        {"ignored keys", typed("ab") + kF1 + kF12 + kPgUp + kPgDn + kLineFeed + ctrl('A'), "ab", 2,
         false, 0},
        {"line feed ends insert", typed("ab") + kIns + kLineFeed, "ab", 2, false, 0},
    };
    for (const Case& c : cases) {
        // A new display for each case keeps characters left by the previous one from satisfying
        // the check of the row.
        DisplayState fresh;
        setScreenMode(fresh, 13);
        moveCursor(fresh, 3, 5);
        LineEditor editor(fresh);
        refusals = 0;
        EXPECT_EQ(run(editor, c.keys), LineEditor::Outcome::Editing) << c.name;
        EXPECT_EQ(editor.text(), c.text) << c.name;
        EXPECT_EQ(editor.cursor(), c.cursor) << c.name;
        EXPECT_EQ(editor.insertMode(), c.insert) << c.name;
        EXPECT_EQ(refusals, c.refusals) << c.name;
        // The screen shows the line and blanks where characters went.
        EXPECT_EQ(rowText(fresh, 3, 5, static_cast<int>(std::string(c.text).size())), c.text)
            << c.name;
    }
}

TEST_F(EditorFixture, EnterTakesTheWholeLineWhereverTheCursorIs) {
    LineEditor editor(d);
    // Home puts the cursor on the first character before Enter, yet the text keeps all three.
    EXPECT_EQ(run(editor, typed("abc") + kIns + kHome + kEnter), LineEditor::Outcome::Entered);
    EXPECT_EQ(editor.text(), "abc");
    editor.moveBelow();
    EXPECT_EQ(d.cursorRow, 4);
    EXPECT_EQ(d.cursorColumn, 1);
}

TEST_F(EditorFixture, CtrlCAndCtrlBreakBreak) {
    LineEditor editor(d);
    EXPECT_EQ(run(editor, typed("ab") + ctrl('C')), LineEditor::Outcome::Break);
    // The same editor is used again after the first break. Ctrl+Break arrives as a keystroke with
    // both codes 0.
    EXPECT_EQ(run(editor, {kCtrlBreak}), LineEditor::Outcome::Break);
}

TEST_F(EditorFixture, RemovedCharactersAreBlanked) {
    moveCursor(d, 3, 10);
    printInline(d, "XYZ");  // text to the right is not part of the line
    moveCursor(d, 3, 5);
    LineEditor editor(d);
    run(editor, typed("abcd") + kHome + kDel + kDel);
    // The line held columns 5 to 8. After two deletions "cd" stands in 5 and 6, and 7 and 8 are
    // blanked; column 9 was never written, and XYZ from column 10 must not shift left with the
    // tail.
    EXPECT_EQ(rowText(d, 3, 5, 8), "cd  .XYZ");
}

TEST_F(EditorFixture, TheLineWrapsAndStaysEditable) {
    LineEditor editor(d);
    run(editor, typed(std::string(40, 'a')));  // columns 5..40, then 1..4 of row 4
    EXPECT_EQ(rowText(d, 4, 1, 5), "aaaa.");
    // Back across the row boundary and insert there: the tail shifts over the wrap.
    run(editor,
        std::vector<Keystroke>{kHome} + std::vector<Keystroke>(36, kRight) + kIns + typed("B"));
    // Position 36 is row 4, column 1, since 36 characters fit in columns 5 to 40. The inserted B
    // takes that cell and moves the cursor to 37.
    EXPECT_EQ(editor.cursor(), 37);
    EXPECT_EQ(rowText(d, 4, 1, 6), "Baaaa.");
    // The first Left ends insert mode. From position 35 Backspace removes the character at 34,
    // which draws B back over the wrap to row 3, column 40, and leaves a blank at the old end of
    // the line.
    run(editor, {kLeft, kLeft, kBackspace});
    EXPECT_EQ(rowText(d, 3, 38, 3), "aaB");
    EXPECT_EQ(rowText(d, 4, 1, 5), "aaaa ");
    editor.moveBelow();
    // The cursor is on row 3 by now, but the line still reaches row 4, so the row below the line
    // is 5.
    EXPECT_EQ(d.cursorRow, 5);
}

TEST_F(EditorFixture, TheLineHoldsAtMost255Characters) {
    LineEditor editor(d);
    run(editor, typed(std::string(255, 'x')));
    EXPECT_EQ(refusals, 0);
    // Right at the end would type a blank and Tab would add several, so a full line refuses both,
    // just like the letter.
    run(editor, typed("y") + kRight + kTab);
    EXPECT_EQ(refusals, 3);
    EXPECT_EQ(editor.text(), std::string(255, 'x'));
    run(editor, typed("y") + kHome + typed("z"));  // overwriting is still allowed
    EXPECT_EQ(editor.text(), "z" + std::string(254, 'x'));
    run(editor, std::vector<Keystroke>{kIns} + typed("w"));
    // Three refusals so far, a fourth for the y at the end, and a fifth for the w, which would
    // lengthen the full line in insert mode.
    EXPECT_EQ(refusals, 5);
}

TEST_F(EditorFixture, ALineAtTheBottomScrollsTheWindowUp) {
    moveCursor(d, 24, 35);
    printInline(d, "? ");
    LineEditor editor(d);
    run(editor, typed("abcdef"));  // 37..40 on row 24, then row 25 is outside the window
    // The scroll moves the start of the line as well, from row 24 to 23. The editor has to follow
    // it, or later redraws would land one row too low.
    EXPECT_EQ(rowText(d, 23, 35, 6), "? abcd");
    EXPECT_EQ(rowText(d, 24, 1, 3), "ef.");
    editor.moveBelow();
    // The line already ends on the window's last row, so moving below it scrolls again and the
    // cursor stays on 24.
    EXPECT_EQ(d.cursorRow, 24);
}

TEST_F(EditorFixture, ThePendingColumnStartsTheLineOnTheNextRow) {
    moveCursor(d, 3, 39);
    // These two fill columns 39 and 40. The wrap is still pending when the editor is built, so the
    // line has to start at row 4, column 1.
    printInline(d, "AB");
    LineEditor editor(d);
    run(editor, typed("c"));
    EXPECT_EQ(rowText(d, 4, 1, 2), "c.");
}

TEST_F(EditorFixture, CursorIsExclusiveOrInTheTextColour) {
    setTextColor(d, 14);
    LineEditor editor(d);
    run(editor, typed("a"));
    // A copy of the 320 x 200 picture, against which hiding the cursor must restore every pixel.
    std::vector<uint8_t> before(d.pixels.begin(), d.pixels.begin() + 320 * 200);
    const int left = 8 * 5, top = 8 * 2;  // the cell at row 3, column 6
    editor.showCursor();
    int whole = 0;
    for (int y = top; y < top + 8; ++y)
        for (int x = left; x < left + 8; ++x) whole += d.pixel(x, y) == 14 ? 1 : 0;
    // The cell is empty, so exclusive or with colour 14 gives 14 in 8 x 8 = 64 pixels. Applying it
    // a second time brings back the old ones.
    EXPECT_EQ(whole, 64);
    editor.hideCursor();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), d.pixels.begin()));

    run(editor, {kIns});
    editor.showCursor();
    int upper = 0, lower = 0;
    for (int y = top; y < top + 8; ++y)
        for (int x = left; x < left + 8; ++x)
            (y < top + 4 ? upper : lower) += d.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(upper, 0);
    // In insert mode the cursor covers just the lower half of the cell: 4 rows of 8 pixels.
    EXPECT_EQ(lower, 32);
    editor.hideCursor();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), d.pixels.begin()));
}

}  // namespace
}  // namespace vq
