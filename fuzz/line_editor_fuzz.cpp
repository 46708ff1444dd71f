// Any keys typed into the line editor, from any cell of the screen, keep the line
// within 255 characters and the edit position on it; the cursor, shown and hidden
// again, leaves the screen as it was, and the text cursor stays on the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/display_state.hpp"
#include "input/line_editor.hpp"

namespace {

bool cursorOnScreen(const vq::DisplayState& d) {
    return d.cursorRow >= 1 && d.cursorRow <= d.rows() && d.cursorColumn >= 1 &&
           d.cursorColumn <= d.columns() + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    vq::DisplayState d;
    vq::setScreenMode(d, (data[0] & 1) ? 12 : 13);
    vq::moveCursor(d, 1 + data[1] % d.rows(), 1 + data[2] % d.columns());
    vq::LineEditor editor(d);
    std::vector<uint8_t> before;
    for (size_t i = 3; i + 1 < size; i += 2) {
        before.assign(d.pixels.begin(), d.pixels.end());
        editor.showCursor();
        editor.hideCursor();
        if (!std::equal(before.begin(), before.end(), d.pixels.begin())) __builtin_trap();

        const vq::LineEditor::Result result = editor.handle({data[i], data[i + 1]});
        if (editor.text().size() > vq::LineEditor::kMaxLength) __builtin_trap();
        if (editor.cursor() < 0 || editor.cursor() > static_cast<int>(editor.text().size()))
            __builtin_trap();
        if (!cursorOnScreen(d)) __builtin_trap();
        if (result.outcome != vq::LineEditor::Outcome::Editing) break;
    }
    editor.moveBelow();
    if (!cursorOnScreen(d) || d.cursorColumn != 1) __builtin_trap();
    return 0;
}
