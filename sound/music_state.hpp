#pragma once

namespace vq {

enum class Articulation { Legato, Normal, Staccato };

// The tune settings the music commands change. One record for the whole run,
// never reset: a tune inherits whatever the tune before it left behind.
struct MusicState {
    int tempo = 120;        // quarter notes per minute, 32..255
    int defaultLength = 4;  // 1/n of a whole note, 1..64
    int octave = 4;         // 0..6
    Articulation articulation = Articulation::Normal;
    bool foreground = true;  // playMusic waits until all but the last note has played
};

}  // namespace vq
