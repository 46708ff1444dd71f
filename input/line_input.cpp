/*
 * Asks for one entry until it converts: print the prompt, edit until Enter, convert, and on
 * failure print the reason and start again from the prompt. A break leaves by throwing
 * ProgramExit, so the callers get no value from it.
 */
#include "input/line_input.hpp"

#include "base/fatal_error.hpp"
#include "display/text_output.hpp"
#include "input/line_conversion.hpp"
#include "input/line_editor.hpp"
#include "sound/music_player.hpp"

namespace vq {

namespace {

Keystroke nextKeystroke(const LineInputParts& m) {
    Keystroke key;
    for (;;) {
        m.host.pump();
        // The queue is tried before idling, so keys typed ahead are handled without a wait.
        if (m.keyboard.take(key)) return key;
        m.host.idleForKey();
    }
}

void printPrompt(DisplayState& d, std::string_view prompt, bool askMark) {
    if (!prompt.empty()) printInline(d, prompt);
    if (askMark) printInline(d, "? ");
}

// One entry, from the prompt to Enter; the cursor ends at the start of the row
// below the line.
std::string editLine(const LineInputParts& m, std::string_view prompt, bool askMark) {
    printPrompt(m.display, prompt, askMark);
    // Must follow the prompt, because the editor takes the cursor's place at construction as the
    // start of the line.
    LineEditor editor(m.display);
    for (;;) {
        editor.showCursor();
        const Keystroke key = nextKeystroke(m);
        // Has to come before the edit: redrawing or scrolling under a shown cursor would make the
        // second exclusive or leave marks.
        editor.hideCursor();
        const LineEditor::Result result = editor.handle(key);
        if (result.refused) beep(m.host, m.tones);
        if (result.outcome == LineEditor::Outcome::Entered) {
            editor.moveBelow();
            return editor.text();
        }
        if (result.outcome == LineEditor::Outcome::Break) {
            m.keyboard.clear();
            // The edit position may be inside the line, where the message would overwrite the
            // typed text.
            editor.moveToEnd();
            printLine(m.display, "*Break*");
            throw ProgramExit{0};
        }
    }
}

// One empty row below the entry, the error's message if it has one, then
// "Redo from start".
void rejectEntry(DisplayState& d, ConversionError error) {
    newLine(d);
    if (const char* message = conversionMessage(error)) printLine(d, message);
    printLine(d, "Redo from start");
}

}  // namespace

std::string inputLine(const LineInputParts& m, std::string_view prompt, bool askMark) {
    for (;;) {
        // Enter alone is accepted as empty text; an unquoted comma, as in A,B, asks again.
        if (auto text = convertText(editLine(m, prompt, askMark))) return *text;
        rejectEntry(m.display, ConversionError::RedoFromStart);
    }
}

float inputNumber(const LineInputParts& m, std::string_view prompt, bool askMark) {
    for (;;) {
        const NumberConversion number = convertNumber(editLine(m, prompt, askMark));
        if (number.error == ConversionError::None) return number.value;
        rejectEntry(m.display, number.error);
    }
}

}  // namespace vq
