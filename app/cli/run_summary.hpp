#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/run_watcher.hpp"
#include "platform/demo/demo_file.hpp"

namespace vq {

class DisplayState;

// How a run ended.
enum class RunEnding {
    Ending,     // the ending reached, to the farewell screen's last key
    LastLife,   // the last life lost, to the monster or the wolves
    Esc,        // Esc on a field
    Quit,       // Quit in the main menu
    CtrlBreak,  // Ctrl+Break at a line entry
    Stopped,    // stopped from outside: the window closed, the recording cut short
    Error,      // a fatal error of the game, reported on its screen
};

// Its word in the verifier's output, and the phrase of the text block.
const char* endingWord(RunEnding ending);
const char* endingPhrase(RunEnding ending);

// What happened at one level the run reached.
struct LevelRecord {
    int level = 0;
    int tries = 0;
    int monsterDeaths = 0;
    int wolfDeaths = 0;
    double steps = 0;                    // walked over all its tries that ended
    std::optional<double> wonAtSeconds;  // the run's game time when its monster fell
};

// What a demo's run did, or why it is not a valid demo.
struct RunSummary {
    std::string file;
    std::string error;  // empty: a valid demo; else "demo line N: ..." or why it cannot be read
    int version = 0;    // of the demo's format, once its header was read
    DemoSettings settings;
    RunEnding ending = RunEnding::Stopped;
    int status = 0;  // the exit status the recorded run ended with (none when stopped)
    std::vector<LevelRecord> levels;
    // From the first key after the opening credits (or after the start, when
    // the run has none) to the end; empty when no key came after them.
    std::optional<double> playSeconds;
    int64_t playTicks = 0;     // 18.2 Hz timer ticks in that time
    double endSeconds = 0;     // the run's game time at its end
    std::string finalScreen;   // sha256 of the last screen's RGB, rows top to bottom
    uint64_t checkpoints = 0;  // the demo's checkpoints the run reached as recorded

    bool valid() const { return error.empty(); }
};

// Sums a run up as it goes: told by the game (RunWatcher) and by the verifier
// of each key's arrival and of the run's end. `now` gives the replay's clock
// without asking the game's host, so the run is not changed by being watched.
class SummaryWatcher : public RunWatcher {
public:
    explicit SummaryWatcher(std::function<double()> now) : now_(std::move(now)) {}

    void screenStarts(Screen screen, const GameState& game) override;
    void tryEnds(const GameState& game, TryEnd end, float stepsWalked) override;
    void keyArrived();

    // The run ended: by the game's own end with `status` (stopped: by the
    // demo's stop line). Fills the summary's ending, levels and times.
    void runEnded(bool stopped, int status, RunSummary& summary) const;

private:
    LevelRecord& record(const GameState& game);

    std::function<double()> now_;
    std::vector<LevelRecord> levels_;
    bool creditsOver_ = false;
    std::optional<double> firstKey_;
    Screen lastScreen_ = Screen::OpeningCredits;
    bool exited_ = false;  // the run loop reached Screen::Exit
    std::optional<TryEnd> lastTry_;
};

// The sha256 of the screen as shown, in hex.
std::string screenDigest(const DisplayState& display);

// One block of text for the summary, ending with a new line.
std::string summaryText(const RunSummary& summary);
// The summary as one JSON object on one line, ending with a new line; its keys
// are always the same (docs/demos.md).
std::string summaryJson(const RunSummary& summary);

}  // namespace vq
