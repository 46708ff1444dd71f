/*
 * Holds two picture scripts as lists of draw-command strings, stored as compile-time views, so
 * including the header from several sources costs no copies or start-up work. Each picture places
 * the pen with one absolute move in its first string, and everything after that is relative. The
 * strings of a picture therefore have to run in array order on one display, because the pen
 * position and the current colour pass from one string to the next.
 */
#pragma once

#include <array>
#include <string_view>

namespace vq::testing {

// Two of the game's own pictures, as the interpreter's checks and benchmarks use
// them: the menu's dagger from (15, 45) and the level-1 tree at (145, 300).
inline constexpr std::array<std::string_view, 4> kMenuDagger = {
    "bm15, 45 c 6 d 7 r 7 u 7 r 5 u 4 l 17 d 4 r 6 c 186 r 1 l 7 u 4 r 17 d 4 l 5 d 7 l 7 u 7 r 6 "
    "d 6 l 5 u 5 r 4 d 4 l 3 u 3 r 2",
    "d 2 l 1 u 5 l 7 r 15 u 2 l 15 d 1 r 14 b u 3 b l 3",
    "c 18 u 13 h 3 g 3 d 13 c 16 u 13 e 3 r 1 f 1 l 1 f 2 d 13 c 18 u 14 h 4 g 3 d 15 r 6 u 4 c 19 "
    "u 10 h 3 g 2 d 14 r 2",
    "c 20 r 2 u 13 h 2 g 1 d 13 r 2 u 4 c 21 u 8 h 1 d 12",
};

// Neighbouring literals without a comma join into one element, so "d " followed by "3 " reads as
// "d 3 ". The colour 2 chosen in the first string also draws the other four.
inline constexpr std::array<std::string_view, 5> kLevelOneTree = {
    "bm145, 300 c 6 u 16 d 17 l 3 d 1 l 1 d 1 r 14 u 1 l 1 u 1 l 2 u 17 d 1 l 6 d 17 l 3 r 4 u 16 "
    "r 4 d 16 r 2 l 3 u 15 l 1 d 15 l 1 u 17 b u 1 c 2 l 2 r 5 u 1 r 3 u 1 r 3 u 1 r 1 u 2 r 1 u 4 "
    "l 2 u 2 l 2 u 1 l 1 u 1 l 2 u 1 l 1",
    "u 1 l 1 d 1 l 1 d 1 l 2 u 1 l 1 d 1 l 2 u 1 l 1 d 1 l 1 d 1 l 1 d 1 l 1 d 1 l 1 d 2 r 1 l 1 d "
    "3 "
    "l 1 d 1 l 1 r 1 d 1 r 2 d 1 r 2 d 1 r 8 u 1 r 3 u 1 r 3 u 1 r 1 u 2 r 1 u 2 l 2 u 1 l 1 u 1 r "
    "1 "
    "l 2 u 1 l 1 u 1 l 2 u 1 l 1",
    "d 1 l 7 d 1 l 1 d 1 l 1 d 1 l 1 r 1 d 2 l 1 d 3 l 1 r 2 d 1 r 2 d 1 r 6 u 1",
    "r 3 u 1 r 3 u 1 r 1 u 3 r 2 d 1 l 3 u 1 l 1 u 1 l 1 u 1 l 1 u 1 l 9 d 1 l 1 d 4 l 1 d 1 r 1 d "
    "1 "
    "r 2 d 1 r 5 u 1 r 2 u 1 r 3 u 1 r 1 l 1 u 1 l 1 u 1 l 1 u 1 l 1 u 1 l 7 d 1 l 1 d 4 r 2 d 1 r "
    "3 "
    "u 1 r 2 u 1 r 3 u 1 l 1 u 1",
    "l 2 u 1 l 5 d 1 l 1 d 2 r 2 d 1 r 1 u 1 r 2 u 1 r 2 l 6 r 1 u 1 r 3",
};

}  // namespace vq::testing
