/*
 * Asks the two opening questions and shows the story and title pages, each function returning the
 * Screen that follows. The sound question leads to the story question, which goes to the story or
 * straight to the title; the story also ends at the title, and the title at the main menu. The
 * sound answer is kept in the GameState, where the story and title pages read it to choose what to
 * play, so it has to be asked first.
 */
#include "frontend/start_screens.hpp"

#include <cstdint>
#include <string>

#include "display/text_output.hpp"
#include "frontend/front_pictures.hpp"
#include "frontend/front_tunes.hpp"
#include "game/machine_services.hpp"
#include "game/screen_helpers.hpp"

namespace vq {

namespace {

// Just the single letter counts. "yes", "y " and an empty line match neither this nor isNo, so
// both questions are asked again.
bool isYes(const std::string& answer) {
    return answer == "Y" || answer == "y";
}
bool isNo(const std::string& answer) {
    return answer == "N" || answer == "n";
}

// The double-line frame of the story page, one character at a time.
void drawStoryBorder(DisplayState& d) {
    // The edges cover columns 2 to 79 and rows 2 to 27, leaving the four corner cells of the 80 by
    // 28 frame to their own characters.
    const std::string_view across = "\xCD", down = "\xBA";
    for (int column = 2; column <= 79; ++column) printAt(d, 1, column, across);
    printAt(d, 1, 1, "\xC9");
    printAt(d, 1, 80, "\xBB");
    for (int row = 2; row <= 27; ++row) printAt(d, row, 1, down);
    printAt(d, 28, 1, "\xC8");
    printAt(d, 28, 80, "\xBC");
    for (int column = 2; column <= 79; ++column) printAt(d, 28, column, across);
    for (int row = 2; row <= 27; ++row) printAt(d, row, 80, down);
}

struct StoryLine {
    int row;
    int column;
    std::string_view text;
};

// Text has to stay within columns 2 to 79 and rows 2 to 27, because it is printed after the frame
// and would overwrite it.
constexpr StoryLine kStory[] = {
    {10, 4, "These were the words Tamko Brenlow heard from the wizard Orvenal."},
    {11, 2,
     "TAMKO:  THIS Stone is the Sunstone?"
     "?!!"},
    {13, 2, "ORVENAL:  Yes.......but the Dark Lord Skarvoth has sent Dark Riders and"},
    {15, 2, "Orcs to kill you and your friends.  You must take the Stone to Ashpeak"},
    {17, 2, "and destroy it for good!!"},
    {19, 2, "TAMKO:  But Orvenal....."},
    {21, 2, "ORVENAL:  You must leave this morning.  Travel through Fernmoot, but be"},
    {23, 2, "wary of Orcs and other dangers."},
    {25, 2, "TAMKO:........"},
    {27, 8, "<Press 1 to continue>"},
};

constexpr std::string_view kStoryHeading = "`Sunstone to rule them all'";

}  // namespace

Screen askSound(Machine& m, GameState& game) {
    for (;;) {
        // A refused answer leaves the screen as it is: the prompt comes back on
        // the row where the entry left the cursor.
        const std::string answer = inputLine(m, "Sound? <y/n>", false);
        if (isYes(answer)) {
            // Stored as 1 or 0, the two values that showStory and showTitle compare against.
            game.soundOn = 1;
            return Screen::StoryQuestion;
        }
        if (isNo(answer)) {
            game.soundOn = 0;
            return Screen::StoryQuestion;
        }
    }
}

Screen askStory(Machine& m, GameState&) {
    DisplayState& d = m.display;
    for (;;) {
        // Unlike askSound, a refused answer wipes the page and draws it all again, so prompts
        // don't pile up.
        clearScreen(d);
        setTextColor(d, 15);
        drawDaggerFromPen(d);
        printLine(d, "Read the story? y/n");
        const std::string answer = inputLine(m, "", true);
        if (isYes(answer)) return Screen::Story;
        if (isNo(answer)) return Screen::Title;
    }
}

Screen showStory(Machine& m, GameState& game) {
    DisplayState& d = m.display;
    setScreenMode(d, 12);
    setTextColor(d, 14);
    drawStoryBorder(d);
    // The heading brightens from dark grey through light grey to white.
    for (const int color : {8, 7, 15}) {
        setTextColor(d, color);
        printAt(d, 5, 5, kStoryHeading);
        busyPause(m, 2000);
    }
    // This key only brings up the story text under the heading; leaving the page takes the
    // separate wait for key 1 below.
    waitForAnyKey(m);
    // No colour is set here: the lines take the white, 15, left by the last pass of the heading
    // loop.
    for (const StoryLine& line : kStory) printAt(d, line.row, line.column, line.text);
    // The tune comes after the last line is printed, so the whole page is there to read with it.
    if (game.soundOn == 1) playMusic(m, storyTune);
    waitForKeyOne(m);
    return Screen::Title;
}

Screen showTitle(Machine& m, GameState& game) {
    DisplayState& d = m.display;
    clearScreen(d);
    setScreenMode(d, 13);
    setTextColor(d, 15);
    drawEmblem(d);
    const std::string_view line1 = "Vardenquest Vol. 1";
    const std::string_view line2 = "A game based on the books";
    const std::string_view line3 = "With thanks to their author";
    setTextColor(d, 15);
    printAt(d, 7, 7, line1);
    // Lines 2 and 3 flash brown, then magenta, and stay blue.
    for (const int color : {6, 5, 1}) {
        setTextColor(d, color);
        printAt(d, 10, 6, line2);
        printAt(d, 12, 10, line3);
        busyPause(m, 700);
    }
    // With soundOn at 1 or 0 exactly one of these plays. Both stand before the clear, since they
    // are what keeps the title up after the last short pause; any other value would play neither.
    if (game.soundOn == 1) playMusic(m, titleTune);
    if (game.soundOn == 0) playMusic(m, silentTitlePause);
    clearScreen(d);
    return Screen::MainMenu;
}

}  // namespace vq
