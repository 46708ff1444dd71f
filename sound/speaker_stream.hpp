#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/square_voice.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

// What a host's audio callback pulls: the tone timeline as samples, played a
// little behind the game's clock so that a tone queued now is heard whole, from
// its first edge. The callback runs on the audio thread; the queue guards itself.
class SpeakerStream {
public:
    // How far behind the game's clock the sound runs.
    static constexpr double kLagSeconds = 0.03;

    SpeakerStream(const ToneQueue& tones, int sampleRate, VoiceSettings settings);

    // Fills the next count samples; nowSeconds is the game's clock at this moment.
    // The stream keeps its own sample count and only resynchronises when the device
    // has drifted or stalled by more than a tenth of a second.
    void fill(float* out, std::size_t count, double nowSeconds);

    // The next fill starts afresh at the clock, as after a device that stalled.
    void restart() { started_ = false; }

    int sampleRate() const { return voice_.sampleRate(); }

private:
    const ToneQueue& tones_;
    SquareVoice voice_;
    std::vector<TimedTone> window_;
    int64_t nextSample_ = 0;
    bool started_ = false;
};

}  // namespace vq
