#include "play/victory_pictures.hpp"

#include <array>

#include "display/draw_commands.hpp"

namespace vq {

namespace {

// The sword run from the left into the green Orc: a striped brown grip, a grey
// guard and blade, and the Orc's body marked with its blood.
constexpr std::array<std::string_view, 11> kOrcStrings{
    "u 1 c 16 d 1 c 121 u 15 e 6 r 3 d 28 d 5 l 3 u 4 l 2 d 4 l 3 u 5 h 1 u 6",
    "bm161, 85 c 123 d 21 b e 1 b u 21 c 118 d 27 b r 1 b u 28 d 28 b r 1 b u 29 d 25 b r 1 b "
    "u 26 d 26",
    "b r 1 b u 27 c 2 d 27 b r 1 b d 4 c 118 u 31 b r 1 c 123 d 31 b l 5 b u 30 b r 4 b d 4 b",
    "c 16 u 1 c 17 b l 3 b d 1 u 1 c 194 b u 1 b l 1 r 5 c 193 b u 2 l 2 b u 1 r 2 c 254 b d 7 "
    "b l 1 l 3 c 139 b u 1 d 0 b r 3 d 0",
    "c 116 b d 3 b l 5 r 5 b d 1 l 5 b d 1 r 5 b d 1 l 5 c 113 b u 2 b r 1 f 1 b r 2 e 1 c 189 "
    "b d 7 b l 5 r 7 c 188 b l 3 l 1",
    "c 117 b d 2 b l 2 r 5 b d 1 l 5 b d 1 r 5 b d 1 l 5 c 169 b d 1 r 5 b d 1 l 5 c 141 b d 3 "
    "r 1 b r 4 r 1 c 242 b d 2 l 1 b l 4 l 1",
    "bm145, 94 c 24 r 14 b d 1 b r 1 c 23 l 16 b f 1 c 22 r 14 c 17 b u 1 b l 5 l 6",
    "bm142, 89 c 20 d 12 b r 1 c 21 u 12 c 24 l 1",
    "bm141, 94 c 186 d 2 b l 1 c 6 u 2 b l 1 c 187 d 2 b l 1 c 6 u 2 b l 1 c 188 d 2 b l 1 c 6 "
    "u 2 b l 1 c 139 b d 3 u 4 b l 1 b d 1 c 138 d 2",
    "bm161, 94 c 4 d 2 b r 1 u 2 c 40 b d 1 l 1 c 113 b r 2 d 0",
    "c 185 b l 1 b d 2 d 2 c 184 b l 1 b u 1 d 4 c 183 b r 1 b d 1 d 3 b d 2 d 0",
};

// A sword with a brown cross-shaped hilt slants down into the ragged dark-grey
// shape of the Dark Rider.
constexpr std::array<std::string_view, 8> kDarkRiderStrings{
    "c 18 l 3 d 1 l 1 d 1 l 3 u 1 g 2 l 2 g 3 d 3 l 1 d 3 f 1 d 2 r 2 d 2 e 2 r 2 f 2 e 2 r 2 "
    "f 2 e 2 r 1 f 2 e 2 u 3 r 3 u 4 h 2 u 3 h 3 u 3 h 2 l 2 g 1 d 4",
    "b u 4 b r 1 c 20 r 2 b f 1 l 3 b d 1 r 3 b d 1 l 3 b d 1 r 3 b f 1 l 7 b g 1 c 19 r 9 b f "
    "1 l 15 b d 1 b l 3 r 18 b d 1 l 19 b g 1 r 20 b f 1 l 21 b d 1 r 22 b d 1 l 22 b g 1 r 23 "
    "b d 1 l 23 b d 1 r 20 b d 1 l 19 b d 1 r 19 b d 1",
    "l 2 b l 3 l 2 b l 4 l 2 b l 4 d 0 b d 1 b r 5 d 0 b r 6 d 0 b r 5 d 0",
    "bm160, 96 c 21 d 4 r 1 b u 1 r 2 b d 3 b r 1 r 3 b g 3 r 1 u 1 c 18 b u 2 r 2 d 1 l 2 d 1 r 2",
    "bm141, 89 c 24 f 10 c 23 b d 1 h 11",
    "bm140, 90 c 22 f 10",
    "bm135, 92 c 186 e 8 b d 1 g 7",
    "bm138, 87 h 2 u 1 l 1 d 1 r 1",
};

// The Pyrask's red horned head, its eyes crossed out, blood dripping from its
// open mouth.
constexpr std::array<std::string_view, 14> kPyraskStrings{
    " c 113 u 5 e 1 u 1 e 2 r 5 f 2 g 2 d 2 r 11 u 2",
    "h 2 e 2 r 5 f 2 d 1 f 1 d 5",
    "f 1 d 11 g 4 d 4 g 3 l 15 h 3 u 4 h 4 u 11 e 1",
    "c 111 b u 8 b r 3 r 5 b f 1 l 7 b d 1 r 6 b g 1 l 6 b d 1 r 6 c 113 b d 1 l 6",
    "b r 25 l 6 c 111 b u 1 r 6 b u 1 l 6 b u 1 b l 1 r 6 b u 1 l 7 b e 1 r 5",
    "c 4 b d 6 b r 2 l 25 b d 1 r 25 b d 1 l 25 b d 1 b l 1 r 27 b d 1 l 27 b d 1 r 27",
    "b d 1 l 27 b d 1 r 27 b d 1 l 27 b d 1 r 27 b d 1 l 27 b d 1 r 27 b d 1 l 27 b d 1 r 27 b "
    "d 1 l 27",
    "b f 1 r 25 b g 1 l 23 b f 1 r 21 b g 1 l 19 b d 1 r 19",
    "b d 1 l 19 b d 1 r 19 b d 1 l 19 b f 1 r 17 b g 1 l 15",
    "c 184 b u 20 b l 2 f 4 b u 4 g 4 b r 15 e 4 b l 4 f 4",
    "c 111 b d 6 b l 4 l 11 g 1 d 5 f 1 r 11 e 1 u 5 h 1",
    "c 184 b d 1 l 11 b d 1 r 11 b d 1 l 11 b d 1 r 11 b d 1 l 11 b d 1 r 11 c 4 b u 5 b l 2 d "
    "1 b l 7 u 1",
    "c 40 b d 6 d 9 b u 9 b r 4 d 16 b u 16 b r 4 d 6",
    "b u 6 b l 10 r 10 b d 10 b l 1 d 1",
};

// Cothrel's frowning light-red face under a white pointed hat with a wide brim.
constexpr std::array<std::string_view, 5> kCothrelStrings{
    "c 15 u 1 r 1 u 3 r 1 u 1 r 1 u 1 r 1 u 1 r 1 u 1 r 1 d 1 r 1 d 1 r 1 d 1 r 1 d 1 r 1 d 3 "
    "r 1 d 1 r 5 d 1 l 26 u 1 r 10",
    "b r 1 r 9 u 1 l 8 u 1 r 7 u 1 l 7 u 1 r 6 u 1 l 4 u 1 r 2 c 4 b d 5 b l 4 r 7",
    "c 12 b d 3 b l 15 r 18 b f 1 l 20 b d 1 r 20 b d 1 l 20 b d 1 r 20 b d 1 l 20",
    "b d 1 r 20 b g 1 l 18 b f 1 r 16 b g 1 l 14 b d 1 b r 2 r 10",
    "c 4 b u 8 b l 12 f 2 r 1 b r 8 r 1 e 2 b d 6 b l 12 e 2 r 6 f 2",
};

// The Zombie's octagon face, light red shading to orange, with crossed pale cyan
// eyes and a downturned mouth. It alone starts from a point of its own.
constexpr std::array<std::string_view, 3> kZombieStrings{
    "bm150, 70 c 12 l 8 g 4 d 8 f 4 r 8 e 4 u 8 h 4 b d 1 c 64 l 8 b g 1 r 10 b f 1 l 12 b g 1 "
    "r 14 b d 1 l 14",
    "b d 1 c 65 r 14 b d 1 l 14 b d 1 r 14 b d 1 l 14 b d 1 r 14 b d 1 c 66 l 14 b d 1 r 14 b "
    "g 1 l 12 b f 1 r 10 b g 1 l 8",
    "c 76 b u 11 b l 1 f 3 b u 3 g 3 b r 7 e 3 b l 3 f 3 b l 1 b d 6 c 74 h 2 l 4 g 2",
};

}  // namespace

std::span<const std::string_view> victoryPictureStrings(int level) {
    switch (level) {
        case 1:
            return kOrcStrings;
        case 2:
            return kDarkRiderStrings;
        case 3:
            return kPyraskStrings;
        case 4:
            return kCothrelStrings;
        case 5:
            return kZombieStrings;
        default:
            return {};
    }
}

void drawVictoryPicture(DisplayState& display, int level) {
    for (std::string_view commands : victoryPictureStrings(level))
        runDrawCommands(display, commands);
}

}  // namespace vq
