#include "frontend/credit_pictures.hpp"

#include "display/draw_commands.hpp"
#include "display/raster.hpp"
#include "display/text_output.hpp"
#include "game/screen_helpers.hpp"

namespace vq {

// VORNAX between x 171 and 328, y 137 and 184, each letter 22 pixels wide with
// its curves cut as short diagonals; then the handle, 6 pixels high, at x 211 to
// 240, y 275 to 280.
const std::array<std::string_view, 3> groupLogoPicture = {
    // V, O and R
    "bm280,180 c4 b l109 b u43 d37 f10 r1 e10 u37 b r9 r15 f3 d41 g3 l15 h3 u41 e3 "
    "b r24 b d47 u47 r18 f3 d17 g3 l18 b r12 f9 d15",
    // N, A and X
    "b r6 u47 d13 f21 d13 u47 b r6 b d47 u37 e10 r1 f10 d37 b u17 l21 "
    "b r27 b u30 d12 f11 e11 u12 b d47 u12 h11 g11 d12",
    // T a z m i r, small
    "b l95 b d91 r4 b l2 b d1 d4 b r4 u4 e1 r1 f1 d4 b u2 l3 b r5 b u3 r3 d1 g3 d1 r3 "
    "b r2 u5 f2 e2 d5 b r2 b u5 r2 b l1 d5 b l1 r2 b r2 u5 r2 f1 d1 g1 l2 b r1 f2",
};

void drawGroupLogo(DisplayState& d) {
    for (const std::string_view part : groupLogoPicture) runDrawCommands(d, part);
}

// The bar grows leftwards from its right end; then the stem is raised like a pole
// about its foot, from lying flat on the left to upright under the middle of the
// bar, leaving a fan of red dust. The final lines make the T, its foot at (310, 200).
const std::array<InitialStroke, 2> authorInitialStrokes = {{
    {400, 20, 400, 20, 220, 20, 181, 200, 1, 0},
    {310, 200, 110, 200, 310, 21, 201, 201, 0, 19},
}};

namespace {

constexpr int kInitialColor = 4;

// Each red line is covered by a black one that is slightly off, so the sweep
// leaves a thin red trail behind; the last position stays whole.
template <typename Pause>
void sweepStrokes(DisplayState& d, Pause pause) {
    for (const InitialStroke& s : authorInitialStrokes) {
        const int steps = s.positions - 1;
        for (int i = 0; i <= steps; ++i) {
            const int x = s.fromX + (s.toX - s.fromX) * i / steps;
            const int y = s.fromY + (s.toY - s.fromY) * i / steps;
            drawLine(d, s.anchorX, s.anchorY, x, y, kInitialColor);
            pause(s.pauseCount);
            if (i == steps) break;
            drawLine(d, s.anchorX, s.anchorY + s.blackAnchorShiftY, x + s.blackEndShiftX, y, 0);
        }
    }
}

void drawLogoPicture(DisplayState& d) {
    drawGroupLogo(d);
}

void drawInitialPicture(DisplayState& d) {
    drawAuthorInitial(d);
    moveCursor(d, 13, 43);
    setTextColor(d, kInitialColor);
    printLine(d, "a z m i r");
}

const NamedPicture kCreditPictures[] = {
    {"credits-logo", 12, drawLogoPicture,
     "the group's logo VORNAX with the author's handle (credits, card 1)"},
    {"credits-initial", 12, drawInitialPicture,
     "the author's swept initial T and his handle (credits, card 3)"},
};

}  // namespace

void sweepAuthorInitial(Machine& m) {
    sweepStrokes(m.display, [&m](int count) { busyPause(m, count); });
}

void drawAuthorInitial(DisplayState& d) {
    sweepStrokes(d, [](int) {});
}

PictureList creditPictures() {
    return kCreditPictures;
}

}  // namespace vq
