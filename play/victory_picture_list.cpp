// The five victory pictures for `vardenquest picture`.
#include <array>

#include "play/victory_pictures.hpp"

namespace vq {

namespace {

// Binds the level at compile time, so a table row can name a function that takes the display
// alone: drawVictory<3> draws level 3.
template <int Level>
void drawVictory(DisplayState& d) {
    drawVictoryPicture(d, Level);
}

// The template argument in each row has to match the level its name and text describe.
constexpr std::array<NamedPicture, 5> kVictoryPictures{{
    {"victory-orc", 13, drawVictory<1>, "level 1 won: a sword run into the green Orc"},
    {"victory-dark-rider", 13, drawVictory<2>, "level 2 won: a sword in the ragged Dark Rider"},
    {"victory-pyrask", 13, drawVictory<3>, "level 3 won: the Pyrask's bleeding horned head"},
    {"victory-cothrel", 13, drawVictory<4>, "level 4 won: Cothrel's hatted, frowning face"},
    {"victory-zombie", 13, drawVictory<5>, "level 5 won: the Zombie's cross-eyed face"},
}};

}  // namespace

PictureList victoryPictures() {
    return kVictoryPictures;
}

}  // namespace vq
