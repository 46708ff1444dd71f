#pragma once

#include <span>
#include <string_view>

#include "display/display_state.hpp"

namespace vq {

// One line of a victory text page, at a text cell of the 80-column page.
struct PageLine {
    int row;
    int column;
    int color;
    std::string_view text;
};

// The text page shown after the victory of a level (1 to 4; level 5 has none).
std::span<const PageLine> victoryTextPage(int level);

// Prints each line of the page in its own colour.
void printVictoryTextPage(DisplayState& display, int level);

}  // namespace vq
