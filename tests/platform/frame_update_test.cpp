/*
 * Checks the incremental screen update against a full, independent render of the same display. One
 * FrameUpdate lives through a whole sequence of changes, because the rectangles it returns
 * describe the difference from the frame it was given before. The pixels are compared with
 * renderScreen, and the rectangles are held to both sides: they must cover each changed pixel and
 * hold no unchanged tile. Two further tests pin exact rectangles in 320 x 200 and bound how much a
 * marquee frame may redraw.
 */
#include "platform/web/frame_update.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "display/text_output.hpp"
#include "play/star_marquee.hpp"

namespace vq {
namespace {

using Rect = FrameUpdate::Rect;
using Rects = std::vector<Rect>;

// The right and bottom edges are exclusive: {32, 0, 32, 16} holds x from 32 to 63 and y from 0 to
// 15. An empty list holds no pixel, so after an update that returned nothing a single changed
// pixel fails the check.
bool inside(const Rects& rects, int x, int y) {
    for (const Rect& r : rects)
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
    return false;
}

// After each update the copy is the screen renderScreen draws, pixel for
// pixel, and the rectangles hold every pixel that changed and no tile that
// did not.
void expectUpToDate(FrameUpdate& update, const DisplayState& d, bool blinkOn, bool whole,
                    std::vector<uint8_t>& last) {
    // The last argument is false even for steps marked whole, so the full rectangle expected there
    // has to come from the update's own decision and not from a request.
    const Rects rects = update.update(d, blinkOn, false);
    RgbImage expected;
    renderScreen(d, expected, blinkOn);
    // A failed ASSERT leaves only this helper: the loop over the steps goes on, and last keeps the
    // older frame, so later steps may then fail as a consequence of the first.
    ASSERT_EQ(update.width(), expected.width);
    ASSERT_EQ(update.height(), expected.height);
    const size_t count = static_cast<size_t>(expected.width) * expected.height;
    const uint8_t* rgba = update.rgba();
    for (size_t p = 0; p < count; ++p) {
        const int x = static_cast<int>(p % expected.width),
                  y = static_cast<int>(p / expected.width);
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(rgba[p * 4 + c], expected.rgb[p * 3 + c]) << "at " << x << ", " << y;
        ASSERT_EQ(rgba[p * 4 + 3], 255) << "opaque";
        // The previous frame can be indexed only if it has the same size; it is empty before the
        // first step. A whole frame is left out because its single rectangle is checked exactly
        // below.
        if (!whole && last.size() == count * 4 && std::memcmp(&last[p * 4], &rgba[p * 4], 4) != 0) {
            ASSERT_TRUE(inside(rects, x, y))
                << "a change outside the rectangles at " << x << ", " << y;
        }
    }
    if (whole) {
        EXPECT_EQ(rects, (Rects{{0, 0, expected.width, expected.height}}));
    } else {
        for (const Rect& r : rects) {
            // A run is cut back into tiles, since one changed tile would otherwise excuse an
            // unchanged neighbour: {0, 192, 64, 8} is looked at from x 0 and again from x 32. This
            // reads last without a size check, so a step that changes the resolution must be
            // marked whole.
            for (int x0 = r.x; x0 < r.x + r.width; x0 += FrameUpdate::kTileWidth) {
                bool changed = false;
                for (int y = r.y; y < r.y + r.height; ++y)
                    for (int x = x0; x < std::min(x0 + FrameUpdate::kTileWidth, r.x + r.width);
                         ++x) {
                        const size_t p = static_cast<size_t>(y) * expected.width + x;
                        changed = changed || std::memcmp(&last[p * 4], &rgba[p * 4], 4) != 0;
                    }
                EXPECT_TRUE(changed) << "the tile at " << x0 << ", " << r.y << " did not change";
            }
        }
    }
    // Kept as a copy of its own, because the next step compares its pixels with these after update
    // has run again.
    last.assign(rgba, rgba + count * 4);
}

struct Step {
    std::string what;
    std::function<void(DisplayState&)> change;
    bool blinkOn = true;
    bool whole = false;  // the frame must be handed over whole
};

TEST(FrameUpdate, EachFrameIsTheScreenAndTellsOnlyTheTilesThatChanged) {
    // The order matters: each step changes the display the previous one left. Printing the same
    // text again, or setting a pixel to 4 once more, tests an unchanged picture only because the
    // step before drew it.
    const std::vector<Step> steps = {
        {"the first frame: a text page", [](DisplayState& d) { setScreenMode(d, 0); }, true, true},
        {"nothing changed", [](DisplayState&) {}},
        {"text printed",
         [](DisplayState& d) {
             moveCursor(d, 3, 10);
             printInline(d, "YOU KILLED THE ORC!!!");
         }},
        {"the same text again",
         [](DisplayState& d) {
             moveCursor(d, 3, 10);
             printInline(d, "YOU KILLED THE ORC!!!");
         }},
        {"the stars, frame 1", [](DisplayState& d) { drawStarMarqueeFrame(d, 1); }},
        {"the stars, frame 2", [](DisplayState& d) { drawStarMarqueeFrame(d, 2); }},
        {"the stars, frame 5", [](DisplayState& d) { drawStarMarqueeFrame(d, 5); }},
        {"a blinking cell",
         [](DisplayState& d) {
             // Bit 7 of a text attribute makes the cell blink, and both 0x8E and 0x9F have it set.
             // The next two steps leave the display alone and flip only blinkOn, so the picture
             // changes without any change of state.
             d.cell(12, 40) = TextCell{'*', 0x8E};
             d.cell(25, 80) = TextCell{'#', 0x9F};
         }},
        {"its phase off", [](DisplayState&) {}, false},
        {"its phase on", [](DisplayState&) {}, true},
        {"a colour of the text page", [](DisplayState& d) { setPaletteEntry(d, 14, 0x3F0000); },
         true, true},
        {"40 columns",
         [](DisplayState& d) {
             // Both mode changes happen within one step, so the update sees only the text screen
             // at the end and never a frame of mode 13.
             setScreenMode(d, 13);
             setScreenMode(d, 0);
             moveCursor(d, 5, 40);
             printInline(d, "\xDB");
         },
         true, true},
        {"a cell of 40 columns",
         [](DisplayState& d) {
             d.cell(6, 21) = TextCell{'A', 0x1F};
         }},
        {"mode 13", [](DisplayState& d) { setScreenMode(d, 13); }, true, true},
        {"a pixel, and one at the last tile's edge",
         [](DisplayState& d) {
             d.pixel(40, 5) = 4;
             d.pixel(319, 199) = 200;
         }},
        {"pixels set to what they were", [](DisplayState& d) { d.pixel(40, 5) = 4; }},
        {"a palette entry", [](DisplayState& d) { setPaletteEntry(d, 4, 0x3F3F3F); }, true, true},
        {"mode 12", [](DisplayState& d) { setScreenMode(d, 12); }, true, true},
        {"a row across tiles",
         [](DisplayState& d) {
             // With tiles 32 wide, x from 20 to 99 touches the four tiles starting at 0, 32, 64
             // and 96.
             for (int x = 20; x < 100; ++x) d.pixel(x, 470) = 9;
         }},
    };
    FrameUpdate update;
    DisplayState d;
    std::vector<uint8_t> last;
    for (const Step& step : steps) {
        // Failures are reported from inside the shared helper, so the trace is what names the
        // step.
        SCOPED_TRACE(step.what);
        step.change(d);
        expectUpToDate(update, d, step.blinkOn, step.whole, last);
    }
}

TEST(FrameUpdate, RunsOfChangedTilesAlongTheirRow) {
    FrameUpdate update;
    DisplayState d;
    setScreenMode(d, 13);  // 320 x 200: ten tiles across, the last row of tiles 8 high
    EXPECT_EQ(update.update(d, true, false), (Rects{{0, 0, 320, 200}})) << "the first frame";
    EXPECT_EQ(update.update(d, true, false), Rects{}) << "nothing changed";
    EXPECT_EQ(update.update(d, true, true), (Rects{{0, 0, 320, 200}})) << "asked for the whole";
    d.pixel(40, 5) = 9;  // the second tile of the first row
    EXPECT_EQ(update.update(d, true, false), (Rects{{32, 0, 32, 16}}));
    d.pixel(1, 193) = 9;    // the last row of tiles: its first tile,
    d.pixel(319, 192) = 9;  // and its last
    // Row 192 is 12 x 16, and only 8 of the 200 lines remain below it. Unchanged tiles lie between
    // the two, so they stay separate rectangles, listed from left to right.
    EXPECT_EQ(update.update(d, true, false), (Rects{{0, 192, 32, 8}, {288, 192, 32, 8}}));
    d.pixel(2, 193) = 10;  // tiles side by side make one run
    d.pixel(33, 199) = 10;
    EXPECT_EQ(update.update(d, true, false), (Rects{{0, 192, 64, 8}}));
    d.pixel(2, 193) = 0;  // back to black: a change all the same
    // The pixel at 33, 199 still holds 10, as in the frame before, so its tile drops out and the
    // run shrinks from 64 to 32.
    EXPECT_EQ(update.update(d, true, false), (Rects{{0, 192, 32, 8}}));
}

TEST(FrameUpdate, AStarFrameRedrawsOnlyTheBorder) {
    FrameUpdate update;
    DisplayState d;
    setScreenMode(d, 0);
    drawStarMarqueeFrame(d, 1);
    // The result is dropped: this call only makes frame 1 the picture that frame 2 is compared
    // with.
    update.update(d, true, false);
    drawStarMarqueeFrame(d, 2);
    int area = 0;
    for (const Rect& r : update.update(d, true, false)) {
        area += r.width * r.height;
        const bool row1 = r.y == 0, row22 = r.y == 21 * 16;
        const bool sides = r.x == 0 || r.x + r.width == 640;
        EXPECT_TRUE(row1 || row22 || sides)
            << r.x << ", " << r.y << " " << r.width << " x " << r.height;
    }
    // The limit is 32000 pixels. The full border in tiles would be 20480 for the two rows plus 40
    // side tiles of 512, 40960 in all, so redrawing all of it fails too.
    EXPECT_LT(area, 640 * 400 / 8);
}

}  // namespace
}  // namespace vq
