#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "sound/square_voice.hpp"
#include "sound/tone_entry.hpp"

namespace vq {

// Receives rendered samples a block at a time; false stops the rendering.
using SampleSink = std::function<bool(const int16_t* samples, std::size_t count)>;

// Renders a tone timeline while it is still growing, in bounded memory: entries
// come in time order (no entry starts before the one added last), so a block of
// samples that ends before the last start is final, is rendered and handed to
// the sink, and the entries behind it are let go. The samples are those of
// rendering the whole timeline at once, block for block.
class TimelineRenderer {
public:
    TimelineRenderer(int sampleRate, const VoiceSettings& settings, SampleSink sink);

    // Adds the next entry and renders the blocks no later entry can reach.
    // False once the sink has stopped the rendering.
    bool add(const TimedTone& tone);
    // Renders the rest, up to totalSamples in all; false when the sink stopped it.
    bool finish(std::size_t totalSamples);

    // Where the timeline ends: the end tick of the last entry added, 0 for none.
    int64_t endTick() const { return endTick_; }
    std::size_t samplesRendered() const { return rendered_; }

private:
    bool renderBlock(std::size_t count);

    SquareVoice voice_;
    SampleSink sink_;
    std::deque<TimedTone> pending_;  // entries that reach samples still to render
    std::vector<TimedTone> window_;
    std::vector<float> block_;
    std::vector<int16_t> samples_;
    std::size_t rendered_ = 0;
    int64_t endTick_ = 0;
    bool stopped_ = false;
};

}  // namespace vq
