#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/host.hpp"
#include "input/keyboard.hpp"

namespace vq {

// The settings of a run that change what the game does; a replay takes them
// from the demo.
struct DemoSettings {
    double paceMicroseconds = 40.0;
    int startLevel = 0;  // 0: from the opening credits
    double stepBudget = 185;
    std::optional<bool> soundOn;  // empty: the sound question is asked
    bool creditsSkipped = false;  // the opening credits ran unseen (written only when so)
};

// What a checkpoint holds: a digest of the screen the run showed there, and one
// of the run's own numbers and settings (see checkpoint_digest.hpp).
struct Checkpoint {
    uint64_t screen = 0;
    uint32_t state = 0;
    bool operator==(const Checkpoint&) const = default;
};

// One thing the game learned from the outside world, or one mark in the run.
// `call` counts the game's calls of pump, waitUntil and idleForKey so far: a
// key arrives inside a call, a clock is read between calls.
struct DemoEvent {
    enum class Kind {
        Clock,      // `reads` reads of the clock in a row gave `seconds`
        TimeOfDay,  // a read of the time of day gave `time`
        Key,        // a key went down at `seconds` (no keystroke for Shift alone)
        Shot,       // the script took a shot called `name`
        Stop,       // the run was stopped from outside (window closed, script ended)
        Exit,       // the game ended with `status` after `call` calls, at `seconds`
        Check,      // when the game next came to the host after `call` calls, the run
                    // was at `checkpoint`
    };
    Kind kind = Kind::Clock;
    int line = 0;  // where it was read from (0 when recorded)
    uint64_t call = 0;
    double seconds = 0;
    uint64_t reads = 1;
    TimeOfDay time;
    std::optional<Keystroke> key;
    std::string name;
    int status = 0;
    Checkpoint checkpoint;
};

struct Demo {
    int version = 0;  // of the format it was read in; written in it (0: the newest)
    DemoSettings settings;
    std::vector<DemoEvent> events;  // the last one is a Stop or an Exit
};

// Version 3 holds checkpoints of the screen; version 2 checks each setting
// (see settingCheck), as version 3 does; version 1 had no checks. Both are
// still read.
inline constexpr int kDemoVersion = 3;
inline constexpr int kDemoFirstCheckpointVersion = 3;
inline constexpr int kDemoOldestVersion = 1;

// What a demo may hold, so that a replay of any file ends soon after its last
// line and no number in it overflows on the way.
inline constexpr uint64_t kDemoMaxCallGap = uint64_t{1}
                                            << 24;            // host calls from a line to the next
inline constexpr uint64_t kDemoMaxReads = uint64_t{1} << 24;  // READS of one clock line
// And in all: a replay makes at most this many host calls for each byte of the
// demo it has read, so its work is bounded by the file, not by its numbers.
inline constexpr uint64_t kDemoCallsPerByte = 64;
inline constexpr double kDemoMaxSeconds = 4294967296.0;  // TIME: 2^32 s, some 136 years
inline constexpr size_t kDemoMaxLineBytes = 1024;

inline constexpr const char* kDemoHeader = "vardenquest demo ";

// The check written after a setting's value: a digest of the setting as
// recorded, so a setting changed afterwards is found at its line. It guards
// against edits and mistakes, not against a forger, who can work it out too.
std::string settingCheck(std::string_view name, std::string_view value);

// The exact double as hexadecimal floating point, as TIME is written.
std::string exactSeconds(double seconds);
// The demo as text, in its version: a header, the settings, one line for each event.
std::string formatDemo(const Demo& demo);
// Its parts, for a demo written as the run goes: the header with the settings
// (in the newest version, or `version`), and the line of one event, with its "\n".
std::string formatDemoHeader(const DemoSettings& settings, int version = 0);
void appendDemoLine(std::string& text, const DemoEvent& event);

}  // namespace vq
