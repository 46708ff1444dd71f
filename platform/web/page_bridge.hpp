#pragma once

#include <cstdint>
#include <string>

#include "sound/speaker_filter.hpp"

// The page side of the web host: everything the game needs from the browser
// passes through these calls (written in JavaScript in page_bridge.cpp and
// page/page_*.js). Only wait() suspends the game: it gives the browser its turn.
namespace vq::page {

// One thing that happened on the page, queued there until the host takes it.
struct Event {
    enum Kind : int32_t {
        None = 0,
        KeyDown = 1,
        KeyUp = 2,
        Blur = 3,        // the page lost the keyboard: no key is held any more
        AudioReady = 4,  // sound is unlocked; value is the sample rate
        Repaint = 5,     // the canvas lost its picture
        Typed = 6,       // a character typed on the system's on-screen keyboard (typed)
        Gamepad = 7,     // a gamepad changed: value its buttons, scanCode and place its stick
        SaveDemo = 8,    // the player asked for the run so far as a demo file
        DemoGiven = 9,   // a demo was dropped on the page: replay it now
        NewRun = 10,     // the player asked for a new game; value: kSkipCredits or 0
        Volume = 11,     // the page's volume changed; value: 0 to 100
    };
    int32_t kind = None;
    int32_t scanCode = 0;   // the key's set 1 scan code (KeyDown, KeyUp)
    int32_t place = 0;      // 0 the main block, 1 a grey key, 2 the number pad
    int32_t modifiers = 0;  // the Modifier bits below
    int32_t typed = 0;      // the Unicode character the key types, or 0
    int32_t letter = 0;     // 'a'..'z' when the layout puts a Latin letter on the key
    int32_t value = 0;      // AudioReady: the sample rate; Gamepad: the pad::Button bits
};
// The value of a NewRun event whose run starts past the opening credits.
inline constexpr int32_t kSkipCredits = 1;
// A gamepad's stick travels from -kStickUnits to kStickUnits on each axis.
inline constexpr int32_t kStickUnits = 1000;
static_assert(sizeof(Event) == 7 * sizeof(int32_t));

enum Modifier : int32_t { Shift = 1, Ctrl = 2, Alt = 4, NumLock = 8 };

bool takeEvent(Event& event);

// Gives the browser its turn until an event comes or the time passes (a
// negative time: until an event).
void wait(double milliseconds);

double nowMilliseconds();  // the game's clock: the page's, standing still while it is hidden
double localMillisecondsSinceMidnight();

// The screen as RGBA; only the rectangles given (x, y, width, height, four
// numbers each) changed since the last present of the same size.
void present(const uint8_t* rgba, int width, int height, const int32_t* rects, int rectCount);
void showText(const std::string& utf8Rows);

// A tone of the timeline, to be played from the game's clock time startSeconds
// for lengthSeconds; restarted: the timeline was idle before it.
void scheduleTone(double startSeconds, double lengthSeconds, int hz, int64_t startTick, int ticks,
                  double nowSeconds, bool restarted);
void setSpeaker(const SpeakerFilter& filter, float amplitude);
// The square wave's amplitude from now on.
void setVolume(float amplitude);

// Offers the text as a demo file for the player to save.
void offerDemo(const std::string& text);
// Takes the demo the page was given (by ?demo= or dropped on it) and its name;
// false when it holds none.
bool takeGivenDemo(std::string& text, std::string& name);
bool demoIsGiven();
// The page shows, outside the game's screen, that a demo is replaying (or, with
// an empty name, that the run is the player's own).
void showReplaying(const std::string& name);
// The replay reached the end of its demo, where the recorded run ended with status.
void replayEnded(int status);
// Says why the page cannot go on (a demo that does not fit the run, say).
void showProblem(const std::string& text);

// A run starts on the page: the player's own, or a replay.
void runStarts(bool replay);
// The player's run goes on to the screen named (the page's name for it).
void screenStarts(const char* name);
// The journal of the player's run, kept by the page in the browser's storage:
// whether it keeps one (the ?journal=off setting, or another tab keeping it),
// the unfinished run it holds to go on with, and the run's lines as they
// settle. begin starts the journal of a run beside the one kept; it takes that
// one's place at takePlace (a new run's first key, or a continued run's hand
// over). setAside keeps the journal that did not replay apart, saying why.
bool journalKept();
bool takeUnfinishedRun(std::string& text);
void journalBegin(const std::string& header, bool continued);
void journalAppend(const std::string& lines);
void journalTakePlace();
void journalSetAside(const std::string& why);

// The game waits for a key; settled: nothing changed since it last waited.
void waitingForKey(bool settled);
void gameEnded(int status);

}  // namespace vq::page
