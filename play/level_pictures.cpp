// The drawing command strings of the playing fields: the wizard on the sign,
// the trees and towers of the scenery, and the five monster heads.
#include "play/level_pictures.hpp"

#include <array>
#include <cstdio>

#include "display/draw_commands.hpp"

namespace vq {

namespace {

// The wizard Orvenal: a blue hat whose tip curls to the right, a light-red face
// framed by white hair, brown brows, light-blue eyes, red nose and mouth, a
// white moustache and a long pointed beard. Drawn from (55, 425).
constexpr std::array<std::string_view, 11> kWizardPortrait = {
    "bm55, 425c 1 u 3 e 3 u 1 e 3 b e 1 b u 5 r 4 b f 1 b r 2 l 8 b d 1 r 11 b g 1 b l 6 l 4 b r 7 "
    "r 6 b g 1 b l 8 l 4 b r 10 r 5 b g 1 b l 10 l 4",
    "b r 13 r 4 b g 1 b l 11 l 5 b r 15 r 3 b g 1 b l 11 l 7 b r 17 r 3 b g 1 b l 12 l 8 b r 19 r "
    "3 b g 1 b l 12 l 10 b r 20 r 3 b g 1 b l 12 l 10",
    "b r 18 r 1 b r 2 r 2 b g 1 b l 11 l 12 b r 19 r 4 b g 1 b l 10 l 13 b g 1 r 15 b d 1 l 15 b d "
    "1 r 16 b f 1 b r 5 l 30 b g 1 b l 2 r 36",
    "b g 1 b l 1 l 32 c 12 b f 1 b r 9 r 13 b f 1 l 15 b d 1 l 1 b r 6 r 4 b r 5 r 2 b d 1 l 17 b "
    "d 1 r 2 b r 3 r 6 b r 3 r 3 b g 1 b l 14 l 2 b r 5 r 2",
    "b r 2 r 2 b r 3 r 3 b g 1 b l 9 l 7 b r 10 r 7 b g 1 b l 10 l 6 b r 11 r 6 b g 1 b l 13 l 3 b "
    "r 14 r 3 b g 1 b l 15 l 1 b r 16 r 1 b g 1 b l 16 r 0",
    "b r 16 r 0 c 6 b h 8 b l 3 l 3 b r 9 r 3 c 9 b g 2 b l 8 l 1 b r 9 r 1 b g 1 b l 8 l 1 b r 9 "
    "r 1 c 4 b l 5 r 0 b d 1 r 1 b f 1 l 3 b d 1 r 3",
    "b f 2 b d 1 l 7 b f 1 b r 1 r 3 c 15 b h 9 b u 3 l 4 b r 19 r 4 b g 1 b l 19 l 4 b r 21 r 4 b "
    "g 1 b l 21 l 3 b r 22 r 3 b g 1 b l 21 l 3 b r 22 r 3",
    "b g 1 b l 21 l 3 b r 22 r 3 b g 1 b l 21 l 3 b r 22 r 3 b g 1 b l 21 l 3 b r 22 r 3 b g 1 b l "
    "21 l 3 b r 22 r 3 b g 1 b l 21 l 3 b r 8 r 2 b r 5 r 2",
    "b r 5 r 3 b g 1 b l 21 l 3 b r 6 r 13 b r 3 r 3 b g 1 b l 21 l 3 b r 5 r 14 b r 2 r 4 b g 1 b "
    "l 16 l 8 b r 17 r 8 b g 1 b l 14 l 10 b r 15 r 10",
    "b g 1 l 23 b d 1 r 23 b g 1 l 21 b d 1 r 21 b g 1 l 19 b f 1 r 17 b d 1 l 17 b f 1 r 15 b g 1 "
    "l 13 b f 1 r 11 b g 1 l 9 b d 1 r 8 b g 1 l 6 b f 1 r 5",
    "b g 1 l 4 b f 1 r 3 b g 1 l 2 b f 1 r 0",
};

// A tree after its start move at the foot of the trunk: the brown trunk on its
// flared foot, then the green crown.
constexpr std::array<std::string_view, 5> kTreeStrokes = {
    "c 6 u 16 d 17 l 3 d 1 l 1 d 1 r 14 u 1 l 1 u 1 l 2 u 17 d 1 l 6 d 17 l 3 r 4 u 16 r 4 d 16 r "
    "2 l 3 u 15 l 1 d 15 l 1 u 17 b u 1 c 2 l 2 r 5 u 1 r 3 u 1 r 3 u 1 r 1 u 2 r 1 u 4 l 2 u 2 l "
    "2 u 1 l 1 u 1 l 2 u 1 l 1",
    "u 1 l 1 d 1 l 1 d 1 l 2 u 1 l 1 d 1 l 2 u 1 l 1 d 1 l 1 d 1 l 1 d 1 l 1 d 1 l 1 d 2 r 1 l 1 d "
    "3 l 1 d 1 l 1 r 1 d 1 r 2 d 1 r 2 d 1 r 8 u 1 r 3 u 1 r 3 u 1 r 1 u 2 r 1 u 2 l 2 u 1 l 1 u 1 "
    "r 1 l 2 u 1 l 1 u 1 l 2 u 1 l 1",
    "d 1 l 7 d 1 l 1 d 1 l 1 d 1 l 1 r 1 d 2 l 1 d 3 l 1 r 2 d 1 r 2 d 1 r 6 u 1",
    "r 3 u 1 r 3 u 1 r 1 u 3 r 2 d 1 l 3 u 1 l 1 u 1 l 1 u 1 l 1 u 1 l 9 d 1 l 1 d 4 l 1 d 1 r 1 d "
    "1 r 2 d 1 r 5 u 1 r 2 u 1 r 3 u 1 r 1 l 1 u 1 l 1 u 1 l 1 u 1 l 1 u 1 l 7 d 1 l 1 d 4 r 2 d 1 "
    "r 3 u 1 r 2 u 1 r 3 u 1 l 1 u 1",
    "l 2 u 1 l 5 d 1 l 1 d 2 r 2 d 1 r 1 u 1 r 2 u 1 r 2 l 6 r 1 u 1 r 3",
};

// Two white towers flared at top and foot, after the start move near the middle
// of the left tower's top edge. Each outline is closed, so one fill makes it solid.
constexpr std::array<std::string_view, 4> kTowerPairStrokes = {
    "c 15 r 20 l 1 g 1 l 1 g 3 d 1 g 1 d 1 g 1 d 2 g 1 d 2 g 1 d 74 d 74 f 1 d 3 f 1 d 2 f 1 d 1 f "
    "3 r 1 f 1 r 1 f 1",
    "l 39 r 1 e 1 r 1 e 3 u 1 e 1 u 2 e 1 u 3 e 1 u 3 e 1 u 74 u 73 h 1 u 2 h 1 u 3 h 4 l 1 h 1 r "
    "17",
    "b r 65 r 46 l 1 g 1 l 1 g 1 l 1 g 2 d 1 g 1 d 1 g 1 d 2 g 1 d 2 g 1 d 74 d 74 f 1 d 3 f 1 d 2 "
    "f 1 d 1 f 3 r 1 f 1 r 1 f 1",
    "l 46 r 1 e 1 r 1 e 3 u 1 e 1 u 2 e 1 u 3 e 1 u 3 e 1 u 74 u 73 h 1 u 2 h 1 u 1 h 1 u 1 h 1 u "
    "1 h 1 l 1 h 1 l 1 h 1",
};

// The heads start with their own move to (500, 300), over the monster's cells.

constexpr std::array<std::string_view, 1> kOrcHead = {
    "bm500,300 c 2 g 4 d 4 f 4 r 4 e 4 u 4 h 4 l 4 b d 3 c 4 f 1 b r 2 u 1 r 1 g 1 b d 4 b l 3 c 6 "
    "f 1 r 1 e 1",
};

// A hood: dark-grey rim, light-grey lining, a black face and red slanting eyes.
// The rim is first drawn in colour 20 and then again in 8; colour 20 is white
// in this mode, so only the second pass stays.
constexpr std::array<std::string_view, 13> kDarkRiderHead = {
    "bm500, 300 c 20 b h 1 b l 3 l 1 b g 1 b l 1 r 5 b f 1 b r 1 l 9 b g 1 r 11 b g 1 b l 8 l 3 b "
    "r 10 r 3 b g 1 b l 11 l 2 b r 13 r 2",
    "b g 1 b l 13 l 2 b r 15 r 2 b g 1 b l 15 l 1 b r 16 r 1 b g 1 b l 15 l 2 b r 17 r 2 b g 1 b l "
    "17 l 1 b r 18 r 1 b g 1 b l 17 l 2 b r 19 r 2",
    "b g 1 b l 19 l 1 b r 20 r 1 b g 1 b l 19 l 1 b r 20 r 1 b g 1 b l 19 l 2 b r 21 r 2 b g 1 b l "
    "21 l 1 b r 22 r 1 b g 1 b l 21 l 1 b r 22 r 1",
    "b g 1 b l 21 l 2 b r 23 r 2 b g 1 b l 23 l 1 b r 24 r 1 b g 1 b l 23 l 1 b r 24 r 1 b g 1 b l "
    "23 l 2 b r 25 r 2 b g 1 b l 25 l 1 b r 26 r 1",
    "b g 1 b l 25 l 2 b r 27 r 2 b d 1 l 29 c 8 b e 14 b u 8 r 1 b f 1 b r 1 l 5 b g 1 b l 1 r 9 b "
    "f 1 l 11 b g 1 r 3 b r 7 r 3 b g 1 b l 11 l 2",
    "b r 13 r 2 b g 1 b l 13 l 2 b r 15 r 2 b g 1 b l 15 l 1 b r 16 r 1 b g 1 b l 15 l 2 b r 17 r "
    "2 b g 1 b l 17 l 1 b r 18 r 1 b g 1 b l 17 l 2",
    "b r 19 r 2 b g 1 b l 19 l 1 b r 20 r 1 b g 1 b l 19 l 1 b r 20 r 1 b g 1 b l 19 l 2 b r 21 r "
    "2 b g 1 b l 21 l 1 b r 22 r 1 b g 1 b l 21 l 1",
    "b r 22 r 1 b g 1 b l 21 l 2 b r 23 r 2 b g 1 b l 23 l 1 b r 24 r 1 b g 1 b l 23 l 1 b r 24 r "
    "1 b g 1 b l 23 l 2 b r 25 r 2 b g 1 b l 25 l 1",
    "b r 26 r 1 b g 1 b l 25 l 2 b r 27 r 2 b d 1 l 29 c 7 b e 12 b u 6 r 5 b f 1 b r 1 l 9 b g 1 "
    "r 11 b g 1 b l 7 l 4 b r 9 r 4 b g 1 b l 9 l 3",
    "b r 10 r 3 b g 1 b l 10 l 3 b r 12 r 3 b g 1 b l 12 l 2 b r 13 r 2 b g 1 b l 12 l 3 b r 14 r "
    "3 b g 1 b l 14 l 2 b r 15 r 2 b g 1 b l 14 l 2",
    "b r 15 r 2 b g 1 b l 14 l 3 b r 16 r 3 b g 1 b l 15 l 3 b r 16 r 3 b g 1 b l 14 l 4 b r 15 r "
    "4 b g 1 b l 14 l 5 b r 16 r 5 b g 1 b l 14 l 6",
    "b r 15 r 6 b g 1 b l 13 l 7 b r 14 r 7 b g 1 b l 12 l 9 b r 14 r 9 b d 1 l 23 c 4 b e 7 b u 3 "
    "r 1 b r 7 r 1 b g 1 b l 6 l 1 b r 6 r 1",
    "b g 1 b l 4 l 1 b r 4 r 1",
};

constexpr std::array<std::string_view, 4> kPyraskHead = {
    "bm500, 300 c 4 h 4 u 2 e 4 r 3 f 1 g 1 l 2 g 2 d 2 f 2 r 14 e 2 u 2 h 2 l 2 h 1 e 1 r 3 f 3 d "
    "3 g 1 e 1 d 1 g 3 d 5 g 2 d 2",
    "g 2 l 4 b u 9 b l 8 b u 1 c 4 d 4 f 2 d 2 f 2 r 3 b u 3 l 1 b u 6 b l 3 f 2 b r 6 c 4 e 2 b d "
    "6 b l 3 c 4 l 2 r 3 l 6 d 1",
    "u 1 r 6 d 1 b u 10 b l 11 c 6 u 1 l 1 u 1 l 1 u 1 l 1 u 1 r 1 u 1 l 1",
    "r 1 u 1 r 1 u 1 r 1 u 1 r 3 b r 10 c 6 r 3 d 1 r 1 d 1 r 1 d 4 l 1 d 1 l 1 d 1",
};

constexpr std::array<std::string_view, 6> kCothrelHead = {
    "bm 500, 300 c 15 u 1 r 1 u 3 r 1 u 1 r 1 u 1 r 1 u 1 r 4 u 1 r 4 f 1 g 1 l 1 d 1 l 1 d 1 l 2 "
    "d 2 l 1 d 2 r 8 f 1",
    "g 1 l 24 h 1 e 1 r 8 d 1 l 8 r 10 u 1 r 1 u 3 r 1 u 1 r 1 u 1 r 1 u 1 r 4 u 1 r 3 l 2 d 1 l 1 "
    "d 1 l 3 d 1 l 1 r 2",
    "d 1 l 3 d 1 l 1 r 3 d 1 l 3 d 1 r 3 d 1 r 9 l 13 d 1 b d 1 b l 4 c 12 d 2 r 1 d 3 l 1 d 1 r 1 "
    "d 1 r 2 d 1 r 1 d 1",
    "r 5 u 1 r 1 u 1 r 1 u 2 r 1 u 5 c 4 b l 9 b d 2 c 4 f 1 b r 5 b l 1 c 4 e 1",
    "b d 4 b l 3 c 4 r 1 l 2 r 3 b u 1 c 12 l 6 d 1 r 2 d 1 r 1 d 1 r 1 u 1 r 1",
    "d 1 r 1 u 1 r 1 u 2 r 1 d 1 u 2 r 1 u 4 l 10 d 1 r 9 d 2 l 1 d 1 l 9 r 2 u 2 d 1 r 1 d 1 r 2 "
    "u 2 l 1 r 4 l 1 d 1 l 1",
};

constexpr std::array<std::string_view, 3> kZombieHead = {
    "bm500, 300 c 4 f 1 b r 2 c 4 e 1 b h 3 c 12 l 1 g 2 d 5 f 2 r 6 e 2 u 4 h 3 l 3 b d 6 c 13 l "
    "1 r 4 e 1 g 1 l 4",
    "h 1 b d 1 c 12 l 1 u 4 e 1 r 5 f 2 d 4 l 1 d 1 l 6 u 1 l 1 r 6 e 2 u 1 l 3 d 1 r 1 l 4 h 1 f "
    "1 r 1 u 2 l 1 u 1",
    "l 1 r 3 d 1 u 1 r 2 d 1 r 1 l 2 d 1 l 3 h 1 c 4 f 1 b r 3 c 4 e 1 b d 3 c 4 e 1 g 1 l 4 h 1",
};

void runAll(DisplayState& d, PictureStrings strings) {
    for (const std::string_view commands : strings) runDrawCommands(d, commands);
}

// "bm X, Y": the blank start move of a picture drawn in more than one place.
void moveTo(DisplayState& d, int x, int y) {
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "bm%d, %d", x, y);
    runDrawCommands(d, std::string_view(text.data(), static_cast<size_t>(length)));
}

}  // namespace

PictureStrings wizardPortrait() {
    return kWizardPortrait;
}
PictureStrings orcHead() {
    return kOrcHead;
}
PictureStrings darkRiderHead() {
    return kDarkRiderHead;
}
PictureStrings pyraskHead() {
    return kPyraskHead;
}
PictureStrings cothrelHead() {
    return kCothrelHead;
}
PictureStrings zombieHead() {
    return kZombieHead;
}

void drawPicture(DisplayState& d, PictureStrings strings) {
    runAll(d, strings);
}

// The forest draws its tree thirteen times, so its strings are read only once.
void drawTree(DisplayState& d, int footX, int footY) {
    static const std::array<DrawingProgram, kTreeStrokes.size()> tree = [] {
        std::array<DrawingProgram, kTreeStrokes.size()> programs;
        for (size_t i = 0; i < programs.size(); ++i)
            programs[i] = readDrawCommands(kTreeStrokes[i]);
        return programs;
    }();
    moveTo(d, footX, footY);
    for (const DrawingProgram& strokes : tree) runDrawing(d, strokes);
}

void drawTowerPair(DisplayState& d, int x, int y) {
    moveTo(d, x, y);
    runAll(d, kTowerPairStrokes);
}

}  // namespace vq
