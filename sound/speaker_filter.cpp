#include "sound/speaker_filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq {

namespace {

// Full volume leaves headroom: a square wave is as loud as a wave can get.
constexpr double kFullAmplitude = 0.4;
// The soft speaker's corners: a small cone in a plastic case.
constexpr double kSpeakerTopHz = 3200.0;
constexpr double kSpeakerQ = 0.6;
constexpr double kSpeakerBottomHz = 90.0;

}  // namespace

SpeakerFilter softSpeakerFilter(int sampleRate) {
    SpeakerFilter f;
    // Low-pass biquad from the bilinear transform.
    const double w = 2.0 * std::numbers::pi * kSpeakerTopHz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * kSpeakerQ);
    const double a0 = 1.0 + alpha;
    f.b0 = (1.0 - std::cos(w)) / 2.0 / a0;
    f.b1 = (1.0 - std::cos(w)) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * std::cos(w) / a0;
    f.a2 = (1.0 - alpha) / a0;
    f.highPole = std::exp(-2.0 * std::numbers::pi * kSpeakerBottomHz / sampleRate);
    return f;
}

float squareAmplitude(int volume) {
    const double share = std::clamp(volume, 0, 100) / 100.0;
    // Loudness is heard roughly by the square of the setting.
    return static_cast<float>(kFullAmplitude * share * share);
}

}  // namespace vq
