/*
 * Draws pictures and level scenery onto an empty mode 12 display and checks the pixels that come
 * out. The measurements are pixel boxes from the shared test helpers, taken relative to a
 * picture's anchor or turned into text cells, together with the set of colours found. Tables of
 * cases cover the plain extents, while separate tests probe single rows, cells and pixels where a
 * box would not notice a wrong shape. Each table case gets a display of its own, so the pixels of
 * one picture cannot count towards the next. The later tests draw whole levels and look at their
 * titles, signs and layering.
 */
#include "play/level_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "display/draw_commands.hpp"
#include "display/raster.hpp"
#include "display/text_output.hpp"
#include "play/level_scenery.hpp"
#include "support/pixel_sets.hpp"

namespace vq {
namespace {

using testing::boxOf;
using testing::colorsOf;
using Box = testing::PixelBox;

DisplayState freshField() {
    DisplayState d;
    setScreenMode(d, 12);
    return d;
}

// The box of the pixels drawn (or of one colour), relative to (x0, y0).
Box extentOf(const DisplayState& d, int x0, int y0, int color = -1) {
    // Subtracting the anchor is why expected boxes hold negative edges: a tree at (145, 300) whose
    // leftmost pixel is at x 137 gives a left edge of -8.
    return boxOf(d, color).relativeTo(x0, y0);
}

// The rows and columns of the text cells holding drawn pixels.
Box cellsOf(const DisplayState& d) {
    // A cell is 8 by 16 pixels and cells count from 1, hence the divisions and the + 1. A tree at
    // (145, 300) covers x 137 to 159 and y 269 to 303, which gives columns 18 to 20 and rows 17 to
    // 19.
    Box pixels = extentOf(d, 0, 0);
    return {pixels.left / 8 + 1, pixels.top / 16 + 1, pixels.right / 8 + 1, pixels.bottom / 16 + 1};
}

// Row and column count from 1, so row 18, column 19 means x 144 to 151 and y 272 to 287. The
// result lies between 0 and 128, the pixels of one cell.
int drawnPixelsInCell(const DisplayState& d, int row, int column) {
    int count = 0;
    for (int y = 16 * (row - 1); y < 16 * row; ++y)
        for (int x = 8 * (column - 1); x < 8 * column; ++x) count += d.pixel(x, y) != 0;
    return count;
}

// x0 and y0 are the point the extent is measured from. They are not passed to draw, so a case that
// changes the position inside its lambda must change them as well.
struct PictureCase {
    const char* name;
    std::function<void(DisplayState&)> draw;
    int x0, y0;
    Box extent;
    std::set<int> colors;
};

TEST(LevelPictures, EachPictureHasItsExtentAndColours) {
    const PictureCase cases[] = {
        {"wizardPortrait",
         [](DisplayState& d) { drawPicture(d, wizardPortrait()); },
         55,
         425,
         {-11, -16, 26, 33},
         {1, 12, 6, 9, 4, 15}},
        {"tree",
         [](DisplayState& d) { drawTree(d, 145, 300); },
         145,
         300,
         {-8, -31, 14, 3},
         {6, 2}},
        {"towerPair",
         [](DisplayState& d) { drawTowerPair(d, 55, 125); },
         55,
         125,
         {-19, 0, 111, 176},
         {15}},
        {"orcHead",
         [](DisplayState& d) { drawPicture(d, orcHead()); },
         500,
         300,
         {-4, 0, 8, 12},
         {2, 4, 6}},
        {"darkRiderHead",
         [](DisplayState& d) { drawPicture(d, darkRiderHead()); },
         500,
         300,
         {-19, -1, 10, 21},
         {8, 7, 4}},
        {"pyraskHead",
         [](DisplayState& d) { drawPicture(d, pyraskHead()); },
         500,
         300,
         {-4, -10, 19, 11},
         {4, 6}},
        {"cothrelHead",
         [](DisplayState& d) { drawPicture(d, cothrelHead()); },
         500,
         300,
         {-10, -8, 16, 12},
         {15, 12, 4}},
        {"zombieHead",
         [](DisplayState& d) { drawPicture(d, zombieHead()); },
         500,
         300,
         {-2, -3, 8, 6},
         {12, 4}},
    };
    for (const PictureCase& c : cases) {
        DisplayState d = freshField();
        c.draw(d);
        EXPECT_EQ(extentOf(d, c.x0, c.y0), c.extent) << c.name;
        EXPECT_EQ(colorsOf(d), c.colors) << c.name;
    }
}

TEST(LevelPictures, TheTreeIsABrownTrunkUnderAGreenCrown) {
    DisplayState d = freshField();
    drawTree(d, 145, 300);
    EXPECT_EQ(extentOf(d, 145, 300, 6), (Box{-4, -16, 10, 3}));
    EXPECT_EQ(extentOf(d, 145, 300, 2), (Box{-8, -31, 14, -16}));
    // It covers the cell at its middle almost wholly, one at its edge hardly.
    EXPECT_EQ(drawnPixelsInCell(d, 18, 19), 124);
    EXPECT_EQ(drawnPixelsInCell(d, 17, 18), 3);
}

TEST(LevelPictures, TheTowerOutlineFlaresAtTopAndFoot) {
    DisplayState d = freshField();
    drawTowerPair(d, 100, 125);
    // Finds the leftmost and rightmost white pixel of one line, relative to the anchor at x 100.
    // The ranges used below, -30 to 40 and 40 to 130, keep the towers apart: the left one reaches
    // no further than 20 and the right one starts at 64 or later.
    const auto span = [&](int y, int from, int to) {
        Box b;
        for (int x = 100 + from; x <= 100 + to; ++x)
            if (d.pixel(x, 125 + y) == 15) {
                b.left = std::min(b.left, x - 100);
                b.right = std::max(b.right, x - 100);
            }
        return std::pair{b.left, b.right};
    };
    EXPECT_EQ(span(0, -30, 40), std::pair(-17, 20));    // left top edge
    EXPECT_EQ(span(0, 40, 130), std::pair(65, 111));    // right top edge
    EXPECT_EQ(span(90, -30, 40), std::pair(-9, 10));    // left shaft
    EXPECT_EQ(span(90, 40, 130), std::pair(74, 100));   // right shaft
    EXPECT_EQ(span(176, -30, 40), std::pair(-19, 20));  // left foot
    EXPECT_EQ(span(176, 40, 130), std::pair(64, 110));  // right foot
    for (const int y : {17, 154}) {                     // the flares end where the shafts begin
        EXPECT_EQ(span(y, -30, 40), std::pair(-9, 10)) << y;
        EXPECT_EQ(span(y, 40, 130), std::pair(74, 100)) << y;
    }
}

TEST(LevelPictures, TheDarkRiderSetsColours20874AndRedrawsEvery20StrokeIn8) {
    std::string all;
    // A space follows every stroke, the last one included, so the search for the end of a colour
    // number below finds one even at the end of the text.
    for (const std::string_view s : darkRiderHead()) (all += s) += ' ';
    EXPECT_EQ(darkRiderHead().size(), 13u);
    std::vector<std::string> colors;
    for (size_t at = all.find("c "); at != std::string::npos; at = all.find("c ", at + 1))
        colors.push_back(all.substr(at + 2, all.find(' ', at + 2) - at - 2));
    // For "c 20 " at position 0 the closing space is at 4, so the length is 4 - 0 - 2 = 2 and the
    // text taken is "20".
    EXPECT_EQ(colors, (std::vector<std::string>{"20", "8", "7", "4"}));
    // Only the strokes before "c 8": in this mode colour 20 shows as 15.
    DisplayState first = freshField();
    runDrawCommands(first, all.substr(0, all.find("c 8")));
    DisplayState whole = freshField();
    drawPicture(whole, darkRiderHead());
    for (int i = 0; i < whole.width() * whole.height(); ++i) {
        const auto k = static_cast<size_t>(i);
        // Comparing the two conditions checks both directions: a pixel left at 15 fails, and so
        // does an 8 where the first strokes drew nothing.
        EXPECT_EQ(first.pixels[k] == 15, whole.pixels[k] == 8) << i % 640 << "," << i / 640;
    }
}

TEST(LevelPictures, MountainPairsCoverTheirBoxes) {
    for (const auto& [dx, dy] : {std::pair(0, 0), std::pair(-100, -100)}) {
        DisplayState d = freshField();
        drawMountainPair(d, dx, dy);
        // The box is measured from (dx, dy), so one expectation serves both shifts. With -100,
        // -100 it stands for x 20 to 320 and y 140 to 240 on the screen.
        EXPECT_EQ(extentOf(d, dx, dy), (Box{120, 240, 420, 340}));
        EXPECT_EQ(colorsOf(d), (std::set<int>{7, 8}));
        EXPECT_EQ(d.pixel(270 + dx, 310 + dy), 7);  // the patch in the notch
        EXPECT_EQ(d.pixel(180 + dx, 300 + dy), 8);
        EXPECT_EQ(d.pixel(280 + dx, 250 + dy), 0);  // above the inverted V
    }
}

struct SceneryCase {
    const char* piece;
    std::function<void(DisplayState&)> draw;
    Box cells;  // columns and rows
};

TEST(LevelScenery, EachPieceLiesOnItsTextCells) {
    // The cells follow from the pixel extents. Mountains at (0, 0) span x 120 to 420 and y 240 to
    // 340, so the columns are 120 / 8 + 1 = 16 to 420 / 8 + 1 = 53 and the rows 16 to 22.
    std::vector<SceneryCase> cases = {
        {"mountains (0, 0)", [](DisplayState& d) { drawMountainPair(d, 0, 0); }, {16, 16, 53, 22}},
        {"mountains (-100, -100)",
         [](DisplayState& d) { drawMountainPair(d, -100, -100); },
         {3, 9, 41, 16}},
        {"towers (55, 125)", [](DisplayState& d) { drawTowerPair(d, 55, 125); }, {5, 8, 21, 19}},
        {"towers (255, 125)", [](DisplayState& d) { drawTowerPair(d, 255, 125); }, {30, 8, 46, 19}},
    };
    const struct {
        int x, y;
        Box cells;
    } trees[] = {
        {145, 300, {18, 17, 20, 19}}, {500, 145, {62, 8, 65, 10}},  {200, 200, {25, 11, 27, 13}},
        {300, 145, {37, 8, 40, 10}},  {45, 145, {5, 8, 8, 10}},     {500, 67, {62, 3, 65, 5}},
        {200, 100, {25, 5, 27, 7}},   {100, 345, {12, 20, 15, 22}}, {500, 300, {62, 17, 65, 19}},
        {345, 145, {43, 8, 45, 10}},  {120, 77, {15, 3, 17, 6}},    {200, 345, {25, 20, 27, 22}},
        {100, 100, {12, 5, 15, 7}}};
    // Capturing t by value gives each stored function its own copy of the coordinates.
    for (const auto& t : trees)
        cases.push_back({"tree", [t](DisplayState& d) { drawTree(d, t.x, t.y); }, t.cells});
    for (const SceneryCase& c : cases) {
        DisplayState d = freshField();
        c.draw(d);
        EXPECT_EQ(cellsOf(d), c.cells) << c.piece;
    }
}

TEST(LevelScenery, PrintsTheTitleAndSignOfEachLevel) {
    // The column is where the second and third sign lines start. "Orvenal Says: " fills columns 1
    // to 14, so 15 puts them under the first word after it; level 1 starts them one column further
    // left.
    const struct {
        int level;
        const char* title;
        const char* lines[3];
        int column;
    } signs[] = {
        {1, "F E R N M O O T", {"Orvenal Says: Get the items", "before fighting", "the Orc."}, 14},
        {2,
         " T H E  O L D  F O R E S T",
         {"Orvenal Says: Get the items", "before fighting", "the Dark Rider."},
         15},
        {3,
         " D U N O L",
         {"Orvenal Says: Fight the", "Pyrask,but be wary", "of other dangers."},
         15},
        {4, " V O R T H A N G", {"Orvenal Says: Watch out", "for the evil wizard", "Cothrel."}, 15},
        {5, " A S H P E A K", {"Orvenal Says: Beware", "of Zombies on the", "mountains."}, 15},
    };
    for (const auto& s : signs) {
        DisplayState d = freshField();
        drawLevelScenery(d, s.level);
        const auto textAt = [&](int row, int column, size_t length) {
            std::string t;
            for (size_t i = 0; i < length; ++i)
                t += static_cast<char>(d.printedCharacter(row, column + static_cast<int>(i)));
            return t;
        };
        EXPECT_EQ(textAt(25, 30, std::strlen(s.title)), s.title) << s.level;
        EXPECT_EQ(textAt(25, 1, std::strlen(s.lines[0])), s.lines[0]) << s.level;
        EXPECT_EQ(textAt(26, s.column, std::strlen(s.lines[1])), s.lines[1]) << s.level;
        EXPECT_EQ(textAt(27, s.column, std::strlen(s.lines[2])), s.lines[2]) << s.level;
        // This is row 25, columns 30 to 45, as pixels. The longest first sign line ends at column
        // 27, so the set holds just the title's colour 9 and the background 0.
        std::set<int> titleColors;
        for (int y = 16 * 24; y < 16 * 25; ++y)
            for (int x = 8 * 29; x < 8 * 45; ++x) titleColors.insert(d.pixel(x, y));
        EXPECT_EQ(titleColors, (std::set<int>{0, 9})) << s.level;
    }
}

TEST(LevelScenery, VorthangHidesAnItemInsideATowerWholly) {
    DisplayState d = freshField();
    // The item has to be printed before the scenery. The other way round its glyph would lie on
    // top of the tower and show pixels of colour 14. Row 10, column 7 is x 48 to 55 and y 144 to
    // 159.
    setTextColor(d, 14);
    moveCursor(d, 10, 7);
    printLine(d, "\x03");
    drawLevelScenery(d, 4);
    for (int y = 16 * 9; y < 16 * 10; ++y)
        for (int x = 8 * 6; x < 8 * 7; ++x) ASSERT_EQ(d.pixel(x, y), 15) << x << "," << y;
}

// Both pairs are the same grey, so the order leaves no trace in the picture: the
// field is the upper pair and then the lower one, nothing else.
TEST(LevelScenery, AshpeakDrawsBothMountainPairs) {
    DisplayState ashpeak = freshField();
    drawLevelScenery(ashpeak, 5);
    DisplayState pairs = freshField();
    drawMountainPair(pairs, -100, -100);
    drawMountainPair(pairs, 0, 0);
    // Compares rows 2 to 23 and columns 2 to 79. The title and sign on rows 25 to 27 must stay
    // out, because the second display has no text.
    for (int y = 16; y < 23 * 16; ++y)
        for (int x = 8; x < 79 * 8; ++x)
            ASSERT_EQ(ashpeak.pixel(x, y), pairs.pixel(x, y)) << x << "," << y;
    // The upper pair spans (20, 140) to (320, 240) and the lower one (120, 240) to (420, 340), so
    // they meet on the line y 240.
    EXPECT_EQ(extentOf(pairs, 0, 0), (Box{20, 140, 420, 340}));
    EXPECT_EQ(pairs.pixel(200, 240), 8);  // the lower left peak on the upper base line
}

}  // namespace
}  // namespace vq
