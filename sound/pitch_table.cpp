#include "sound/pitch_table.hpp"

#include <array>
#include <cstddef>

namespace vq {

namespace {

// Octave 6, equal temperament from A = 440 Hz.
constexpr std::array<int, 12> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                              5920, 6272, 6645, 7040, 7459, 7902};

}  // namespace

int noteFrequency(int octave, int semitone) {
    const int top = kTopOctaveHz[static_cast<std::size_t>(semitone)];
    const int shift = 6 - octave;
    if (shift == 0) return top;
    // Half up: the last bit shifted out is added back.
    return (top >> shift) + ((top >> (shift - 1)) & 1);
}

}  // namespace vq
