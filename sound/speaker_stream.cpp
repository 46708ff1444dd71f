/*
 * Feeds an audio device from the tone queue, a fixed lag behind the game's clock. Each fill copies
 * the entries it needs into a reused window, renders them and advances its own sample count.
 */
#include "sound/speaker_stream.hpp"

#include <cmath>

namespace vq {

namespace {

constexpr double kResyncSeconds = 0.1;

}  // namespace

SpeakerStream::SpeakerStream(const ToneQueue& tones, int sampleRate, VoiceSettings settings)
    : tones_(tones), voice_(sampleRate, settings) {}

void SpeakerStream::fill(float* out, std::size_t count, double nowSeconds) {
    const double rate = voice_.sampleRate();
    const auto wanted = static_cast<int64_t>(std::floor((nowSeconds - kLagSeconds) * rate));
    // At 48000 samples a second the target lies 1440 samples behind the clock. Drift up to 4800
    // samples is tolerated, because each resync jumps in the sound.
    if (!started_ || std::abs(static_cast<double>(wanted - nextSample_)) > kResyncSeconds * rate) {
        nextSample_ = wanted;
        started_ = true;
    }
    tones_.copyWindow(voice_.firstTickOf(nextSample_), voice_.lastTickOf(nextSample_, count),
                      window_);
    voice_.render(window_, nextSample_, out, count);
    nextSample_ += static_cast<int64_t>(count);
}

}  // namespace vq
