#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

// One command of a drawing string with its numbers read: a pen move by or to a
// point, a B or N prefix, or a setting.
struct DrawingStep {
    enum Kind : uint8_t { MoveBy, MoveTo, Blank, Stay, Color, Scale, Angle, Fill };
    Kind kind;
    int a = 0, b = 0;
};

// A drawing command string read once, for a picture drawn many times (the forest's
// trees): running it draws what running the string draws, with the state the
// display holds at that moment, and a malformed string faults at the same byte
// after the same strokes.
struct DrawingProgram {
    std::vector<DrawingStep> steps;
    std::optional<size_t> faultAt;
};

}  // namespace vq
