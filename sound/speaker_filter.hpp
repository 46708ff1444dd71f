#pragma once

namespace vq {

// The soft speaker at one sample rate: a gentle two-pole low-pass (a biquad,
// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2) and then a one-pole high-pass
// (y = highPole (y1 + x - x1)). The synthesiser runs it sample by sample; the
// browser hands the same coefficients to its own filters.
struct SpeakerFilter {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double highPole = 0;
};

SpeakerFilter softSpeakerFilter(int sampleRate);

// The square wave's peak level at a volume of 0..100.
float squareAmplitude(int volume);

}  // namespace vq
