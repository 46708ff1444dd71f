#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/key_names.hpp"

namespace vq {

// The longest a wait may be, and how long idle and end wait for the game: ten
// minutes of virtual time.
inline constexpr double kScriptPatienceSeconds = 600.0;
// Typed characters go down this far apart.
inline constexpr double kTypedKeySeconds = 0.02;

// One command of a headless script.
struct ScriptCommand {
    enum class Kind { Wait, Idle, Key, Type, Shot, Expect, Match, End };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;  // Wait
    KeyPress key;        // Key
    std::string text;    // Type: the characters; Shot: name; Expect: text; Match: path
    int row = 0;         // Expect
    int column = 0;
};

struct Script {
    double startClock = 12 * 3600.0;  // seconds since midnight
    bool clockFixed = false;          // the time of day stays at startClock
    std::vector<ScriptCommand> commands;
};

// Parses a script; on a malformed line returns nothing with "script line N: ..." in error.
std::optional<Script> parseScript(std::string_view text, std::string& error);

}  // namespace vq
