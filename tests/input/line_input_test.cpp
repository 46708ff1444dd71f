/*
 * Runs whole entries, from prompt to returned value, on a test machine whose keys come from a
 * script. inputLine and inputNumber print the prompt, let the line be edited and ask again when it
 * does not convert. The tests then read the screen row by row to see what was printed and where
 * the cursor went. Sounds, the break keys and the removal of the cursor are checked in the same
 * way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/fatal_error.hpp"
#include "display/text_output.hpp"
#include "game/machine_services.hpp"
#include "sound/tone_queue.hpp"
#include "support/test_machine.hpp"

namespace vq {
namespace {

using testing::TestMachine;

// The keys, then time enough for the entry to end before the script does.
std::unique_ptr<TestMachine> keys(const std::string& script) {
    // A script that runs out stops the run, so without the closing wait an entry could be cut off
    // before it returns.
    return std::make_unique<TestMachine>(script + "\nwait 600\n");
}

std::string rowText(const DisplayState& d, int row) {
    std::string text;
    for (int c = 1; c <= d.columns(); ++c) {
        const uint8_t ch = d.printedCharacter(row, c);
        text.push_back(ch ? static_cast<char>(ch) : ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Unprinted cells and printed blanks both read as blanks, and those at the end are cut.
    // Expected rows therefore never end in a blank, even when one was typed.
    return text;
}

struct LineInputTest : ::testing::Test {
    static void inMode13(Machine& m) { setScreenMode(m.display, 13); }
};

// The first blank after "type" only separates the command, so the typed text is " Mirt ". The
// screen keeps its leading blank after "? ", while the returned value has lost both.
TEST_F(LineInputTest, PromptMarkAndTheRowBelow) {
    auto tm = keys("type  Mirt \nkey Enter\n");
    inMode13(tm->machine);
    printLine(tm->machine.display, "Enter the password");
    EXPECT_EQ(inputLine(tm->machine, "", true), "Mirt");
    EXPECT_EQ(rowText(tm->machine.display, 2), "?  Mirt");
    EXPECT_EQ(tm->machine.display.cursorRow, 3);
    EXPECT_EQ(tm->machine.display.cursorColumn, 1);
}

TEST_F(LineInputTest, TextWithACommaIsAskedAgain) {
    auto tm = keys("type one,two\nkey Enter\ntype \"one,two\"\nkey Enter\n");
    inMode13(tm->machine);
    // The unquoted comma spoils the first line, so the question is printed anew below the message.
    // With quotes the comma belongs to the text, and the quotes themselves are not returned.
    EXPECT_EQ(inputLine(tm->machine, "Sound? <y/n>", false), "one,two");
    const DisplayState& d = tm->machine.display;
    EXPECT_EQ(rowText(d, 1), "Sound? <y/n>one,two");
    EXPECT_EQ(rowText(d, 2), "");
    EXPECT_EQ(rowText(d, 3), "Redo from start");
    EXPECT_EQ(rowText(d, 4), "Sound? <y/n>\"one,two\"");
    EXPECT_EQ(d.cursorRow, 5);
}

TEST_F(LineInputTest, NumbersWithRedoAndOverflow) {
    auto tm = keys(
        "type 12abc\nkey Enter\ntype 1E40\nkey Enter\ntype 1.5%\nkey Enter\n"
        "type  185 \nkey Enter\n");
    // The prompt alone has 52 characters and would wrap in a mode of 40 columns, which would shift
    // the rows counted below.
    setScreenMode(tm->machine.display, 12);
    moveCursor(tm->machine.display, 7, 7);
    EXPECT_EQ(
        inputNumber(tm->machine, "Choose a number 1-255 (1 = Impossible, 255 = Simple)", false),
        185);
    const DisplayState& d = tm->machine.display;
    const std::string prompt = "Choose a number 1-255 (1 = Impossible, 255 = Simple)";
    // Only the first prompt starts at column 7; the repeated ones begin at column 1.
    EXPECT_EQ(rowText(d, 7), "      " + prompt + "12abc");
    EXPECT_EQ(rowText(d, 8), "");
    EXPECT_EQ(rowText(d, 9), "Redo from start");
    EXPECT_EQ(rowText(d, 10), prompt + "1E40");
    EXPECT_EQ(rowText(d, 11), "");
    // Overflow and type mismatch print their own message first and then the same request to start
    // again, so they take one row more than "12abc" does.
    EXPECT_EQ(rowText(d, 12), "Overflow");
    EXPECT_EQ(rowText(d, 13), "Redo from start");
    EXPECT_EQ(rowText(d, 14), prompt + "1.5%");
    EXPECT_EQ(rowText(d, 16), "Type mismatch");
    EXPECT_EQ(rowText(d, 17), "Redo from start");
    EXPECT_EQ(rowText(d, 18), prompt + " 185");
}

TEST_F(LineInputTest, EmptyNumberAndHex) {
    auto tm = keys("key Enter\ntype &HFF\nkey Enter\n");
    inMode13(tm->machine);
    // An empty line counts as a valid 0 and is not asked again.
    EXPECT_EQ(inputNumber(tm->machine, "", true), 0);
    EXPECT_EQ(inputNumber(tm->machine, "", true), 255);
}

TEST_F(LineInputTest, EscErasesWithoutEndingTheEntry) {
    auto tm = keys("type abc\nkey Esc\ntype y\nkey Enter\n");
    inMode13(tm->machine);
    EXPECT_EQ(inputLine(tm->machine, "", true), "y");
    EXPECT_EQ(rowText(tm->machine.display, 1), "? y");
}

TEST_F(LineInputTest, RefusedKeysBeep) {
    auto tm = keys("key Up\nkey Alt+Q\nkey F1\nkey Enter\n");
    inMode13(tm->machine);
    ToneRecording recording;
    tm->machine.tones.record(&recording);
    EXPECT_EQ(inputLine(tm->machine, "", false), "");
    // The recording is destroyed before the machine, so it is detached first and the queue is not
    // left pointing at it.
    tm->machine.tones.record(nullptr);
    // Up and Alt+Q are refused and leave one entry each; F1 is ignored silently.
    EXPECT_EQ(recording.entries.size(), 2u);
}

TEST_F(LineInputTest, BreakPrintsAndEndsTheProgram) {
    for (const char* key : {"Ctrl+C", "Ctrl+Break"}) {
        auto tm = keys(std::string("type ab\nkey ") + key + "\nkey x\nkey y\n");
        inMode13(tm->machine);
        try {
            inputLine(tm->machine, "", true);
            // Reached only if the entry returns normally. It notes the failure without leaving the
            // loop, so the other key is still tried.
            ADD_FAILURE() << key << " did not end the program";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.status, 0);
        }
        EXPECT_EQ(rowText(tm->machine.display, 1), "? ab*Break*") << key;
        // x and y are scripted behind the break key, and neither may be left waiting in the queue.
        EXPECT_TRUE(tm->machine.keyboard.empty()) << key;
    }
}

TEST_F(LineInputTest, TheCursorIsGoneAfterTheEntry) {
    auto tm = keys("type ab\nkey Enter\n");
    inMode13(tm->machine);
    inputLine(tm->machine, "", false);
    // The cell after "ab" holds no cursor pixels.
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 16; x < 24; ++x) lit += tm->machine.display.pixel(x, y) ? 1 : 0;
    // No prompt or mark is printed, so "ab" fills pixels 0 to 15 and the cursor stood in the 8 x 8
    // cell from x = 16.
    EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace vq
