#pragma once

namespace vq {

// The frequency in whole hertz of a semitone (0 = C .. 11 = B) in an octave
// (0..6), from the octave-6 values shifted down with rounding.
int noteFrequency(int octave, int semitone);

}  // namespace vq
