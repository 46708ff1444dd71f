/*
 * Types the greetings one line at a time, holds them for two seconds, then replaces them with a
 * thanks page. Both pages draw on the Machine's display, and the waits take the same Machine.
 * Control ends in showFarewell, whose Screen becomes the result.
 */
#include "frontend/ending.hpp"

#include <array>
#include <string_view>

#include "display/text_output.hpp"
#include "frontend/farewell.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"

namespace vq {

namespace {

// Friends of the author, typed out on rows 3 to 6 under the heading.
constexpr std::array<std::string_view, 4> kGreetings = {
    "Quill  Moxie  Rattlebone  Sprocket  Fenwick  Jumbo",
    "  Brambleweed  Nibblewhisk  Oddsock  Marrowfax  Tumble",
    "Pellwick  Saffron  Zig  Gristle  Hobnail  Ko",
    "  Nimbus  Tallow  Ferule  Wobble  Pip",
};

constexpr std::array<std::string_view, 2> kThanksCredits = {
    "Code and pictures: Tazmir.",
    "Tunes and story: Tazmir of Vornax.",
};

// Each step goes back to column 1 and prints a prefix one character longer, so "Pip" would appear
// as "P", "Pi", "Pip" with a pause after each. The leading blanks of an indented line take their
// pauses too, and an empty line prints nothing.
void typeGreeting(Machine& m, int row, std::string_view line) {
    for (size_t k = 1; k <= line.size(); ++k) {
        moveCursor(m.display, row, 1);
        printInline(m.display, line.substr(0, k));
        busyPause(m, 400);
    }
}

}  // namespace

Screen runEnding(Machine& m, GameState&) {
    DisplayState& d = m.display;
    for (size_t t = 0; t < kGreetings.size(); ++t) {
        // Only the first pass really changes the mode; the page builds up.
        setScreenMode(d, 12);
        if (t == 0) printLine(d, "My GreetZ Go To:");
        typeGreeting(m, static_cast<int>(t) + 3, kGreetings[t]);
    }
    pauseSeconds(m, 2);
    clearScreen(d);
    printLine(d, "Thanks for playing Vardenquest.");
    printLine(d, "");
    for (const std::string_view line : kThanksCredits) printLine(d, line);
    pauseSeconds(m, 3);
    return showFarewell(m);
}

}  // namespace vq
