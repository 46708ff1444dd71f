#include "play/level_scenery.hpp"

#include <array>
#include <string_view>

#include "display/text_output.hpp"

namespace vq {

namespace {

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

void printAt(DisplayState& d, int row, int column, std::string_view text) {
    moveCursor(d, row, column);
    printLine(d, text);
}

}  // namespace

void drawLevelScenery(DisplayState& d, int level) {
    const LevelSign& sign = kSigns.at(static_cast<size_t>(level - 1));
    setTextColor(d, kTitleColor);
    printAt(d, 25, 30, sign.title);
    setTextColor(d, kSignColor);
    printAt(d, 25, 1, sign.lines[0]);
    printAt(d, 26, sign.laterLinesColumn, sign.lines[1]);
    printAt(d, 27, sign.laterLinesColumn, sign.lines[2]);
}

void drawMonster(DisplayState&, int) {}

}  // namespace vq
