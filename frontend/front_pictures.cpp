#include "frontend/front_pictures.hpp"

#include "display/draw_commands.hpp"

namespace vq {

namespace {

// The grip and guard; the three strings after the first are the same in both
// forms of the dagger.
constexpr std::string_view kDaggerGuard = "d 2 l 1 u 5 l 7 r 15 u 2 l 15 d 1 r 14 b u 3 b l 3";
constexpr std::string_view kDaggerBlade =
    "c 18 u 13 h 3 g 3 d 13 c 16 u 13 e 3 r 1 f 1 l 1 f 2 d 13 c 18 u 14 h 4 g 3 d 15 r 6 u 4 "
    "c 19 u 10 h 3 g 2 d 14 r 2";
constexpr std::string_view kDaggerEdge = "c 20 r 2 u 13 h 2 g 1 d 13 r 2 u 4 c 21 u 8 h 1 d 12";

template <size_t N>
void drawStrings(DisplayState& d, const std::array<std::string_view, N>& strings) {
    for (const std::string_view s : strings) runDrawCommands(d, s);
}

}  // namespace

const std::array<std::string_view, 4> daggerPicture = {
    "bm15, 45 c 6 d 7 r 7 u 7 r 5 u 4 l 17 d 4 r 6 c 186 r 1 l 7 u 4 r 17 d 4 l 5 d 7 l 7 u 7 r 6 "
    "d 6 l 5 u 5 r 4 d 4 l 3 u 3 r 2",
    kDaggerGuard, kDaggerBlade, kDaggerEdge};

const std::array<std::string_view, 4> daggerPictureFromPen = {
    "b c 6 d 7 r 7 u 7 r 5 u 4 l 17 d 4 r 6 c 186 r 1 l 7 u 4 r 17 d 4 l 5 d 7 l 7 u 7 r 6 d 6 "
    "l 5 u 5 r 4 d 4 l 3 u 3 r 2",
    kDaggerGuard, kDaggerBlade, kDaggerEdge};

// The outer outline in yellow, the band filled by two rings of gold inside it
// and closed by an inner yellow edge; the light falls from the upper left, so
// the top and upper-left of the band shine and the inner edge's lower right
// lies in shadow.
const std::array<std::string_view, 4> emblemPicture = {
    "bm125, 15 c 44 u 10 h 5 l 10 g 5 d 10 f 5 r 10 e 5",
    "b l 1 c 43 u 10 h 4 l 10 g 4 d 10 f 4 r 10 e 4 b l 1 u 10 h 3 l 10 g 3 d 10 f 3 r 10 e 3",
    "b l 1 c 44 u 10 h 2 l 10 g 2 d 10 f 2 r 10 e 2",
    "bm119, 1 c 14 l 9 g 4 d 4 bm122, 12 c 16 d 3 g 2 l 6",
};

void drawDagger(DisplayState& d) {
    drawStrings(d, daggerPicture);
}
void drawDaggerFromPen(DisplayState& d) {
    drawStrings(d, daggerPictureFromPen);
}
void drawEmblem(DisplayState& d) {
    drawStrings(d, emblemPicture);
}

namespace {

const NamedPicture kFrontendPictures[] = {
    {"menu-dagger", 13, drawDagger, "the dagger beside the menu heading, from (15, 45)"},
    {"story-dagger", 13, drawDaggerFromPen,
     "the dagger of the story question, drawn from the screen centre"},
    {"title-emblem", 13, drawEmblem, "the gold octagonal band at the top of the title screen"},
};

}  // namespace

PictureList frontendPictures() {
    return kFrontendPictures;
}

}  // namespace vq
