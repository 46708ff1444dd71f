#include "frontend/opening_credits.hpp"

#include <cmath>
#include <string_view>

#include "display/text_output.hpp"
#include "frontend/credit_pictures.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"

namespace vq {

namespace {

constexpr std::string_view kCodeCredit = "Code: Tazmir/Vornax";
constexpr std::string_view kArtCredit = "Art: Tazmir/Vornax";

// The game rounds as the PC's arithmetic does: to nearest, halves to even.
int roundToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

void printAt(DisplayState& d, int row, int column, int color, std::string_view text) {
    setTextColor(d, color);
    printAt(d, row, column, text);
}

// One word shown in each colour in turn, a busy pause after each.
template <size_t N>
void printInColors(Machine& m, int row, int column, std::string_view text, const int (&colors)[N]) {
    for (const int color : colors) {
        printAt(m.display, row, column, color, text);
        busyPause(m, 1001);
    }
}

}  // namespace

SplashPlace nextSplashPlace(RandomGenerator& random) {
    SplashPlace place;
    place.row = roundToEven(12.0f * random.randomUnit() + 5.0f);
    place.column = roundToEven(35.0f * random.randomUnit() + 5.0f);
    return place;
}

std::vector<int> creditFadeLevels() {
    std::vector<int> levels;
    for (float v = 63.0f; v >= 0.0f; v -= 0.854f) levels.push_back(roundToEven(v));
    return levels;
}

// "This is a", the group's logo and "Production." brightening out of the dark;
// then "Production." fades away again.
void showProductionCard(Machine& m) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 12);
    printInColors(m, 5, 25, "This is a ", {8, 7, 15});
    pauseSeconds(m, 1);
    drawGroupLogo(d);
    pauseSeconds(m, 1);
    printInColors(m, 21, 25, "Production.", {8, 7, 15});
    pauseSeconds(m, 2);
    printInColors(m, 21, 25, "Production.", {15, 7, 8, 0});
}

// Colours 16 to 31 of mode 13 are the grey ramp, so stepping through them fades.
void showPresenterCard(Machine& m) {
    DisplayState& d = m.display;
    setScreenMode(d, 13);
    for (int c = 16; c <= 31; ++c) {
        printAt(d, 10, 10, c, "Vornax Presents");
        busyPause(m, 500);
    }
    pauseSeconds(m, 1);
    for (int c = 31; c >= 16; --c) {
        printAt(d, 10, 10, c, "Vornax Presents");
        busyPause(m, 500);
    }
    pauseSeconds(m, 1);
}

// The author's initial swept in red, and the rest of his handle beside its foot.
void showAuthorInitialCard(Machine& m) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 12);
    setTextColor(d, 4);
    sweepAuthorInitial(m);
    moveCursor(d, 13, 43);
    printLine(d, "a z m i r");
}

// From light cyan down to dark blue, under the initial still on the screen.
void showProductionCreditCard(Machine& m) {
    DisplayState& d = m.display;
    const int colors[] = {11, 3, 9, 1};
    for (const int color : colors) {
        printAt(d, 20, 20, color, "A Tazmir/Vornax");
        printAt(d, 22, 22, color, "Production");
        if (color != 1) busyPause(m, 2000);
    }
    pauseSeconds(m, 2);
}

// The game's name in every colour of mode 13 at random places, then the two
// credit lines fading from bright red.
void showTitleSplashCard(Machine& m) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 13);
    for (int c = 0; c <= 255; ++c) {
        const SplashPlace place = nextSplashPlace(m.random);
        // A word with no room left on its row goes to the start of the next one.
        printAt(d, place.row, place.column, c, "VARDENQUEST!");
        busyPause(m, 251);
    }
    setScreenMode(d, 12);
    for (const int red : creditFadeLevels()) {
        setPaletteEntry(d, 15, red);
        printAt(d, 10, 25, 15, kCodeCredit);
        printAt(d, 12, 29, 15, kArtCredit);
        busyPause(m, 301);
    }
    clearScreen(d);
}

Screen showOpeningCredits(Machine& m, GameState&) {
    showProductionCard(m);
    showPresenterCard(m);
    showAuthorInitialCard(m);
    showProductionCreditCard(m);
    showTitleSplashCard(m);
    return Screen::StartUp;
}

}  // namespace vq
