#include "sound/square_voice.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vq {
namespace {

// The strength of one frequency in the samples, under a Hann window.
double strengthAt(const std::vector<float>& s, double hz, double rate) {
    double re = 0, im = 0;
    const double n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i);
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / (n - 1));
        re += s[i] * window * std::cos(2 * std::numbers::pi * hz * t / rate);
        im += s[i] * window * std::sin(2 * std::numbers::pi * hz * t / rate);
    }
    return std::hypot(re, im);
}

// The top note's fifth harmonic, 39 510 Hz, folds back to 8490 Hz at 48 kHz,
// right beside the note: a plain square wave puts it 14 dB below the note, a
// whistle anyone hears. The band-limited steps keep it far down.
TEST(SquareVoice, TheTopNoteHasNoAudibleAlias) {
    constexpr int kRate = 48000;
    SquareVoice voice(kRate, {100, false, SpeakerSound::Raw});
    const std::vector<TimedTone> tone{{0, {ToneKind::Tone, 7902, 1200}}};
    std::vector<float> samples(kRate / 2);
    voice.render(tone, kRate / 10, samples.data(), samples.size());
    const double note = strengthAt(samples, 7902, kRate);
    const double alias = strengthAt(samples, kRate - 5 * 7902, kRate);
    EXPECT_GT(20 * std::log10(note / alias), 30.0);
}

}  // namespace
}  // namespace vq
