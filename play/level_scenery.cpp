/*
 * Draws the fixed look of a field from its level number, 1 to 5. drawLevelScenery prints the title
 * and sign text around the portrait, then drawScenery picks trees, mountains or towers;
 * drawMonster is a separate call for the head. The sign and head tables are indexed by level - 1.
 * Mountains and towers are outlined before they are flood-filled, because a fill stops only at its
 * border colour.
 */
#include "play/level_scenery.hpp"

#include <array>
#include <span>
#include <string_view>

#include "display/raster.hpp"
#include "display/text_output.hpp"
#include "play/level_pictures.hpp"

namespace vq {

namespace {

// lines[0] shares the title's row from column 1, and the longest one takes 27 columns, short of
// the title at column 30. "Orvenal Says: " is 14 characters, so column 15 puts the later lines
// under the advice.
struct LevelSign {
    std::string_view title;
    std::string_view lines[3];
    int laterLinesColumn;
};

constexpr std::array<LevelSign, 5> kSigns = {{
    {"F E R N M O O T", {"Orvenal Says: Get the items", "before fighting", "the Orc."}, 14},
    {" T H E  O L D  F O R E S T",
     {"Orvenal Says: Get the items", "before fighting", "the Dark Rider."},
     15},
    {" D U N O L", {"Orvenal Says: Fight the", "Pyrask,but be wary", "of other dangers."}, 15},
    {" V O R T H A N G", {"Orvenal Says: Watch out", "for the evil wizard", "Cothrel."}, 15},
    {" A S H P E A K", {"Orvenal Says: Beware", "of Zombies on the", "mountains."}, 15},
}};

constexpr int kTitleColor = 9;
constexpr int kSignColor = 14;

struct TreeFoot {
    int x, y;
};

constexpr std::array<TreeFoot, 2> kFernmootTrees = {{{145, 300}, {500, 145}}};

constexpr std::array<TreeFoot, 13> kOldForestTrees = {{{145, 300},
                                                       {500, 145},
                                                       {200, 200},
                                                       {300, 145},
                                                       {45, 145},
                                                       {500, 67},
                                                       {200, 100},
                                                       {100, 345},
                                                       {500, 300},
                                                       {345, 145},
                                                       {120, 77},
                                                       {200, 345},
                                                       {100, 100}}};

void drawTrees(DisplayState& d, std::span<const TreeFoot> trees) {
    for (const TreeFoot& foot : trees) drawTree(d, foot.x, foot.y);
}

// One point inside each of the four towers of Vorthang.
constexpr std::array<TreeFoot, 4> kTowerInsides = {{{60, 130}, {260, 130}, {130, 130}, {330, 130}}};

// The second pair is the first moved 200 to the right, and the fill points move with it: 60 and
// 260, 130 and 330. Filling waits until both outlines stand.
void drawVorthangTowers(DisplayState& d) {
    drawTowerPair(d, 55, 125);
    drawTowerPair(d, 255, 125);
    for (const TreeFoot& inside : kTowerInsides) floodFill(d, inside.x, inside.y, 15, 15);
}

void drawScenery(DisplayState& d, int level) {
    switch (level) {
        case 1:
            drawTrees(d, kFernmootTrees);
            break;
        case 2:
            drawTrees(d, kOldForestTrees);
            break;
        case 3:
            drawMountainPair(d, 0, 0);
            break;
        case 4:
            drawVorthangTowers(d);
            break;
        case 5:
            // The lower pair is drawn last, its lines over the upper pair's base.
            drawMountainPair(d, -100, -100);
            // This pair's left peak, (200, 240), touches the upper base, which runs along y 240
            // from x 20 to 320.
            drawMountainPair(d, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace

// A level outside 1 to 5 makes at() throw before anything is drawn; level 0 wraps to a huge index.
void drawLevelScenery(DisplayState& d, int level) {
    const LevelSign& sign = kSigns.at(static_cast<size_t>(level - 1));
    setTextColor(d, kTitleColor);
    printAt(d, 25, 30, sign.title);
    drawPicture(d, wizardPortrait());
    setTextColor(d, kSignColor);
    printAt(d, 25, 1, sign.lines[0]);
    printAt(d, 26, sign.laterLinesColumn, sign.lines[1]);
    printAt(d, 27, sign.laterLinesColumn, sign.lines[2]);
    drawScenery(d, level);
}

void drawMonster(DisplayState& d, int level) {
    static constexpr std::array<PictureStrings (*)(), 5> kHeads = {
        orcHead, darkRiderHead, pyraskHead, cothrelHead, zombieHead};
    drawPicture(d, kHeads.at(static_cast<size_t>(level - 1))());
}

void drawMountainPair(DisplayState& d, int dx, int dy) {
    const auto line = [&](int x1, int y1, int x2, int y2) {
        drawLine(d, x1 + dx, y1 + dy, x2 + dx, y2 + dy, 8);
    };
    line(120, 340, 200, 240);
    line(200, 240, 280, 340);
    line(280, 340, 340, 240);
    line(340, 240, 420, 340);
    line(120, 340, 420, 340);
    // The inverted V over the notch, which closes the light patch between the peaks.
    line(250, 300, 280, 260);
    line(280, 260, 310, 300);
    // line() adds the offset itself, but the fill points have to add it here.
    floodFill(d, 180 + dx, 300 + dy, 8, 8);
    floodFill(d, 360 + dx, 300 + dy, 8, 8);
    // At x 270 the V lies near y 273 and the slope near y 327, so y 310 is inside the patch.
    floodFill(d, 270 + dx, 310 + dy, 7, 8);
}

}  // namespace vq
