/*
 * Renders blocks of samples from timed tone entries. Each block first collects the wave's level
 * changes and their smoothing in two scratch arrays, then sums them into a waveform scaled by
 * volume, and last runs the soft speaker's filter if that is chosen. The wave is rebuilt from the
 * entries for each block; only the filter carries memory from one block to the next.
 */
#include "sound/square_voice.hpp"

#include <algorithm>
#include <cmath>

namespace vq {

SquareVoice::SquareVoice(int sampleRate, VoiceSettings settings)
    : sampleRate_(sampleRate),
      samplesPerTick_(static_cast<double>(sampleRate) * kToneTickSeconds),
      settings_(settings) {
    // Clamps the volume and derives the amplitude from it, so the two stay in step.
    setVolume(settings.volume);
    filter_ = softSpeakerFilter(sampleRate);
}

void SquareVoice::setVolume(int volume) {
    settings_.volume = std::clamp(volume, 0, 100);
    amplitude_ = squareAmplitude(settings_.volume);
}

// The margin of two samples on either side brings in tones whose edge lies just outside the block
// but still smooths a sample inside it.
double SquareVoice::firstTickOf(int64_t firstSample) const {
    return static_cast<double>(firstSample - 2) / samplesPerTick_;
}

double SquareVoice::lastTickOf(int64_t firstSample, std::size_t count) const {
    return static_cast<double>(firstSample + static_cast<int64_t>(count) + 2) / samplesPerTick_;
}

void SquareVoice::step(double position, float value, int64_t firstSample, std::size_t count) {
    const float jump = value - level_;
    if (jump == 0.0f) return;
    level_ = value;
    const double firstAfter = std::ceil(position);
    const auto after = static_cast<int64_t>(firstAfter) - firstSample;
    const auto size = static_cast<int64_t>(count);
    // A step just past the last sample is still let through, since it smooths that sample. This is
    // why the arrays have count + 1 slots.
    if (after >= size + 1) return;
    // Steps before the block are added to sample 0 and so set its starting level.
    changes_[static_cast<std::size_t>(std::max<int64_t>(after, 0))] += jump;
    // The two samples around the step meet it halfway along a parabola.
    const auto distance = static_cast<float>(firstAfter - position);
    // A step at 10.25 has its next sample at 11, a distance of 0.75: sample 11 is lowered by
    // 0.03125 of the jump and sample 10 raised by 0.28125.
    if (after >= 0 && after < size)
        smoothing_[static_cast<std::size_t>(after)] -= jump * (1 - distance) * (1 - distance) / 2;
    if (after >= 1 && after <= size)
        smoothing_[static_cast<std::size_t>(after - 1)] += jump * distance * distance / 2;
}

void SquareVoice::addSteps(const std::vector<TimedTone>& entries, int64_t firstSample,
                           std::size_t count) {
    const double blockEnd = static_cast<double>(firstSample) + static_cast<double>(count) + 1;
    level_ = 0;
    for (const TimedTone& t : entries) {
        if (t.entry.kind != ToneKind::Tone || t.entry.hz <= 0) continue;
        const double start = static_cast<double>(t.startTick) * samplesPerTick_;
        const double end = static_cast<double>(t.endTick()) * samplesPerTick_;
        if (start >= blockEnd) break;
        // 800 Hz at 48000 samples a second gives 30 samples per half cycle.
        const double halfPeriod = sampleRate_ / (2.0 * t.entry.hz);
        // Half cycles wholly before the block only set the level it starts at.
        int64_t k = std::max<int64_t>(
            0, static_cast<int64_t>(
                   std::floor((static_cast<double>(firstSample) - 2 - start) / halfPeriod)));
        for (;; ++k) {
            // Counting from the tone's start, not from the block's, keeps the phase the same
            // across blocks and lets no rounding error build up.
            const double at = start + static_cast<double>(k) * halfPeriod;
            if (at >= end || at >= blockEnd) break;
            step(at, (k % 2 == 0) ? 1.0f : -1.0f, firstSample, count);
        }
        if (end < blockEnd) step(end, 0.0f, firstSample, count);
    }
}

void SquareVoice::render(const std::vector<TimedTone>& entries, int64_t firstSample, float* out,
                         std::size_t count) {
    changes_.assign(count + 1, 0.0f);
    smoothing_.assign(count + 1, 0.0f);
    // Muting leaves out the wave, but the filter below still runs, so the soft speaker dies away.
    if (!settings_.mute) addSteps(entries, firstSample, count);
    float level = 0;
    for (std::size_t i = 0; i < count; ++i) {
        level += changes_[i];
        out[i] = (level + smoothing_[i]) * amplitude_;
    }
    if (settings_.speaker == SpeakerSound::Soft) {
        // Filter memory is only meaningful for the sample right after the last one rendered.
        if (firstSample != nextSample_) resetSpeaker();
        shapeSpeaker(out, count);
    }
    nextSample_ = firstSample + static_cast<int64_t>(count);
}

void SquareVoice::resetSpeaker() {
    lowIn1_ = lowIn2_ = lowOut1_ = lowOut2_ = 0;
    highIn_ = highOut_ = 0;
}

void SquareVoice::shapeSpeaker(float* out, std::size_t count) {
    const SpeakerFilter& f = filter_;
    for (std::size_t i = 0; i < count; ++i) {
        const double in = out[i];
        const double low =
            f.b0 * in + f.b1 * lowIn1_ + f.b2 * lowIn2_ - f.a1 * lowOut1_ - f.a2 * lowOut2_;
        lowIn2_ = lowIn1_;
        lowIn1_ = in;
        lowOut2_ = lowOut1_;
        lowOut1_ = low;
        const double high = f.highPole * (highOut_ + low - highIn_);
        highIn_ = low;
        highOut_ = high;
        // Only the output is clamped; the filter's memory keeps the unclamped value.
        out[i] = static_cast<float>(std::clamp(high, -1.0, 1.0));
    }
}

}  // namespace vq
