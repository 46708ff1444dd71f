// The playing fields' pictures for `vardenquest picture`.
#include <array>

#include "play/level_pictures.hpp"
#include "play/level_scenery.hpp"

namespace vq {

namespace {

// The mode startField ends in, so coordinates and colours here match those of the playing field.
constexpr int kFieldMode = 12;

// Draws the monster before the scenery, the order in which startField brings them to the screen.
// The level is a template parameter, so each instance is a plain function of the display alone and
// fits the table's drawing entry.
template <int Level>
void drawLevelLook(DisplayState& d) {
    drawMonster(d, Level);
    drawLevelScenery(d, Level);
}

// The heads and the portrait carry their own start move in their strings, while the tree, towers
// and mountains are told where to begin. The size is part of the type: a fifteenth entry needs the
// 14 raised, and removing one without lowering it would leave an empty entry at the end.
constexpr std::array<NamedPicture, 14> kLevelPictures = {{
    {"wizard-portrait", kFieldMode, [](DisplayState& d) { drawPicture(d, wizardPortrait()); },
     "Orvenal on the sign under every field, from (55, 425)"},
    {"tree", kFieldMode, [](DisplayState& d) { drawTree(d, 145, 300); },
     "a tree of Fernmoot and the Old Forest, its foot at (145, 300)"},
    {"tower-pair", kFieldMode, [](DisplayState& d) { drawTowerPair(d, 55, 125); },
     "the outline of two towers of Vorthang, from (55, 125)"},
    {"mountain-pair", kFieldMode, [](DisplayState& d) { drawMountainPair(d, 0, 0); },
     "two peaks of Dunol and Ashpeak with the light patch between them"},
    {"orc-head", kFieldMode, [](DisplayState& d) { drawPicture(d, orcHead()); },
     "the Orc of Fernmoot, from (500, 300)"},
    {"dark-rider-head", kFieldMode, [](DisplayState& d) { drawPicture(d, darkRiderHead()); },
     "the Dark Rider's hood, from (500, 300)"},
    {"pyrask-head", kFieldMode, [](DisplayState& d) { drawPicture(d, pyraskHead()); },
     "Pyrask of Dunol, from (500, 300)"},
    {"cothrel-head", kFieldMode, [](DisplayState& d) { drawPicture(d, cothrelHead()); },
     "the wizard Cothrel of Vorthang, from (500, 300)"},
    {"zombie-head", kFieldMode, [](DisplayState& d) { drawPicture(d, zombieHead()); },
     "a Zombie of Ashpeak, from (500, 300)"},
    {"fernmoot-scenery", kFieldMode, drawLevelLook<1>, "level 1: monster, title, sign and trees"},
    {"old-forest-scenery", kFieldMode, drawLevelLook<2>,
     "level 2: monster, title, sign and 13 trees"},
    {"dunol-scenery", kFieldMode, drawLevelLook<3>, "level 3: monster, title, sign and mountains"},
    {"vorthang-scenery", kFieldMode, drawLevelLook<4>, "level 4: monster, title, sign and towers"},
    {"ashpeak-scenery", kFieldMode, drawLevelLook<5>,
     "level 5: monster, title, sign and mountains"},
}};

}  // namespace

// The table has static storage, so it outlives any use of the returned list.
PictureList levelPictures() {
    return kLevelPictures;
}

}  // namespace vq
