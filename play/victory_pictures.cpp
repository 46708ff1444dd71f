#include "play/victory_pictures.hpp"

#include <array>

namespace vq {

namespace {

constexpr std::array<std::string_view, 1> kOrcStrings{"u 1 c 16 d 1 c 121 u 15 e 6 r 3 d 28"};
constexpr std::array<std::string_view, 1> kDarkRiderStrings{"c 18 l 3 d 1 l 1 d 1 l 3 u 1"};
constexpr std::array<std::string_view, 1> kPyraskStrings{" c 113 u 5 e 1 u 1 e 2 r 5 f 2 g 2"};
constexpr std::array<std::string_view, 1> kCothrelStrings{"c 15 u 1 r 1 u 3 r 1 u 1 r 1 u 1"};
constexpr std::array<std::string_view, 1> kZombieStrings{
    "bm150, 70 c 12 l 8 g 4 d 8 f 4 r 8 e 4 u 8 h 4"};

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

void drawVictoryPicture(DisplayState&, int) {}

PictureList victoryPictures() {
    return {};
}

}  // namespace vq
