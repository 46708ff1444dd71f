/*
 * Holds the victory pages of levels 1 to 4 as fixed tables and prints them on the display. The
 * level picks a table, which is handed out as a span, and printing walks that span line by line.
 * The tables have static storage, so a returned span stays valid for the whole run.
 */
#include "play/victory_text_pages.hpp"

#include <array>

#include "display/text_output.hpp"

namespace vq {

namespace {

// Unlike the other three pages, this one has no "Press 1" prompt among its lines.
constexpr std::array<PageLine, 4> kOrcPage{{
    {2, 13, 15, "Good job, Tamko.  You managed to beat the Orc. But will the"},
    {3, 13, 15, "mazes of the Old Forest be too tough for you?? Find out in"},
    {4, 13, 15, "the next level, coming now!!!"},
    {6, 13, 15, "Password-Mirt"},
}};

constexpr std::array<PageLine, 4> kDarkRiderPage{{
    {5, 5, 4, "Hey, you're pretty good. But I suspect that you'll"},
    {6, 5, 4, "lose in the Mines of Dunol..."},
    {7, 5, 15, "Password-Dravel"},
    {10, 10, 4, "<Press 1 to continue...>"},
}};

// The password line starts two columns left of the others.
constexpr std::array<PageLine, 4> kPyraskPage{{
    {5, 5, 14, "WOW!!  You're a real pro at this.  But there's"},
    {6, 5, 14, "no way you can beat Vorthang..."},
    {7, 3, 15, "Password-Quoribant"},
    {10, 10, 14, "<Press 1 to continue...>"},
}};

constexpr std::array<PageLine, 4> kCothrelPage{{
    {2, 13, 13, "Good job, Tamko.  You managed to beat Cothrel. Now"},
    {3, 13, 13, "travel to Ashpeak, but beware of Zombies!"},
    {6, 13, 15, "Password-W5T"},
    {10, 10, 13, "<Press 1 to continue...>"},
}};

}  // namespace

std::span<const PageLine> victoryTextPage(int level) {
    switch (level) {
        case 1:
            return kOrcPage;
        case 2:
            return kDarkRiderPage;
        case 3:
            return kPyraskPage;
        case 4:
            return kCothrelPage;
        default:
            // Level 5 and unknown levels get an empty span, so printing them draws nothing.
            return {};
    }
}

void printVictoryTextPage(DisplayState& d, int level) {
    for (const PageLine& line : victoryTextPage(level)) {
        // Colour and cursor are set again for each line, since both can change within a page.
        setTextColor(d, line.color);
        moveCursor(d, line.row, line.column);
        printLine(d, line.text);
    }
}

}  // namespace vq
