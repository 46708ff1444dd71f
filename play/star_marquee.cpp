#include "play/star_marquee.hpp"

#include <string_view>

#include "display/text_output.hpp"

namespace vq {

namespace {

// "*" and four blanks, seventeen times: any 80 characters of it starting at
// positions 1 to 5 hold sixteen stars.
constexpr std::string_view kStarStrip =
    "*    *    *    *    *    *    *    *    *    *    *    *    *    *    *    *    *    ";
static_assert(kStarStrip.size() == 85);

void holdUntil(Machine& m, double until) {
    m.host.pump();
    // A key going down cuts a wait short; the frame is held all the same.
    while (m.host.seconds() < until) m.host.waitUntil(until);
}

}  // namespace

void drawStarMarqueeFrame(DisplayState& d, int frame) {
    const int16_t i = static_cast<int16_t>(frame);
    moveCursor(d, 1, 1);
    printInline(d, kStarStrip.substr(i - 1, 80));
    moveCursor(d, 22, 1);
    printInline(d, kStarStrip.substr(6 - i - 1, 80));
    for (int16_t j = 2; j <= 21; ++j) {
        const std::string_view glyph = (j + i) % 5 == 1 ? "*" : " ";
        moveCursor(d, j, 80);
        printInline(d, glyph);
        moveCursor(d, 23 - j, 1);
        printInline(d, glyph);
    }
}

void runStarMarquee(Machine& m) {
    for (int frame = 1; frame <= 5; ++frame) {
        drawStarMarqueeFrame(m.display, frame);
        holdUntil(m, m.host.seconds() + kStarMarqueeFrameSeconds);
    }
}

}  // namespace vq
