#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/speaker_filter.hpp"
#include "sound/tone_entry.hpp"

namespace vq {

enum class SpeakerSound {
    Soft,  // a small speaker in a case: the square's harsh top and deep bottom rounded off
    Raw,   // the bare band-limited square
};

struct VoiceSettings {
    int volume = 60;  // 0..100
    bool mute = false;
    SpeakerSound speaker = SpeakerSound::Soft;
};

// Turns the tone timeline into samples: a square wave for each tone entry, its
// phase starting afresh with the entry, and true silence for rests, gaps and an
// idle generator. Every step of the wave (and every tone edge) is placed at its
// exact time between samples and smoothed with a polynomial band-limited step,
// so high notes do not alias into whistles and edges land on the right sample.
// Sample n is the sound at n / sampleRate seconds of the tone clock.
class SquareVoice {
public:
    SquareVoice(int sampleRate, VoiceSettings settings);

    // Renders samples [firstSample, firstSample + count) from the entries, which
    // are in time order and must include all that overlap those samples.
    // Consecutive calls continue the speaker filter; a jump restarts it.
    void render(const std::vector<TimedTone>& entries, int64_t firstSample, float* out,
                std::size_t count);

    // The ticks that samples [firstSample, firstSample + count) need entries for.
    double firstTickOf(int64_t firstSample) const;
    double lastTickOf(int64_t firstSample, std::size_t count) const;

    int sampleRate() const { return sampleRate_; }
    void setVolume(int volume);
    void setMute(bool mute) { settings_.mute = mute; }

private:
    void addSteps(const std::vector<TimedTone>& entries, int64_t firstSample, std::size_t count);
    void step(double position, float value, int64_t firstSample, std::size_t count);
    void resetSpeaker();
    void shapeSpeaker(float* out, std::size_t count);

    int sampleRate_;
    double samplesPerTick_;
    VoiceSettings settings_;
    float amplitude_ = 0;

    // Per block: level changes by sample, and the smoothing around each step.
    std::vector<float> changes_;
    std::vector<float> smoothing_;
    float level_ = 0;

    // The soft speaker: a gentle two-pole low-pass and a one-pole high-pass.
    SpeakerFilter filter_;
    double lowIn1_ = 0, lowIn2_ = 0, lowOut1_ = 0, lowOut2_ = 0;
    double highIn_ = 0, highOut_ = 0;
    int64_t nextSample_ = -1;
};

}  // namespace vq
