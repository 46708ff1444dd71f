/*
 * Turns tones added in time order into blocks of 16-bit samples for a sink. add() renders the
 * blocks that are already final, and finish() renders what remains up to a total. Both go through
 * renderBlock(), and once the sink refuses a block, nothing more is rendered.
 */
#include "sound/timeline_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vq {

namespace {

constexpr std::size_t kBlockSamples = 4096;

}  // namespace

TimelineRenderer::TimelineRenderer(int sampleRate, const VoiceSettings& settings, SampleSink sink)
    : voice_(sampleRate, settings),
      sink_(std::move(sink)),
      block_(kBlockSamples),
      samples_(kBlockSamples) {}

bool TimelineRenderer::add(const TimedTone& tone) {
    // The end is followed even once the sink has stopped: it tells how long
    // the music runs.
    endTick_ = std::max(endTick_, tone.endTick());
    if (stopped_) return false;
    pending_.push_back(tone);
    // A block whose samples need no entry from this one's start on is final.
    const auto lastStart = static_cast<double>(tone.startTick);
    // One late start, as after a long rest, can complete several blocks.
    while (voice_.lastTickOf(static_cast<int64_t>(rendered_), kBlockSamples) <= lastStart)
        if (!renderBlock(kBlockSamples)) return false;
    return true;
}

bool TimelineRenderer::finish(std::size_t totalSamples) {
    // The last block may be shorter than 4096 samples.
    while (!stopped_ && rendered_ < totalSamples)
        if (!renderBlock(std::min(kBlockSamples, totalSamples - rendered_))) return false;
    return !stopped_;
}

// count must not exceed kBlockSamples, the size of both buffers.
bool TimelineRenderer::renderBlock(std::size_t count) {
    const auto firstSample = static_cast<int64_t>(rendered_);
    const double fromTick = voice_.firstTickOf(firstSample);
    const double toTick = voice_.lastTickOf(firstSample, count);
    while (!pending_.empty() && static_cast<double>(pending_.front().endTick()) <= fromTick)
        pending_.pop_front();
    window_.clear();
    for (const TimedTone& t : pending_) {
        // Starts are in order, so no later entry can reach this block either.
        if (static_cast<double>(t.startTick) >= toTick) break;
        window_.push_back(t);
    }
    voice_.render(window_, firstSample, block_.data(), count);
    for (std::size_t i = 0; i < count; ++i)
        samples_[i] = static_cast<int16_t>(std::lround(block_[i] * 32767.0f));
    // Counted before the sink answers, so a refused block is included in samplesRendered().
    rendered_ += count;
    if (!sink_(samples_.data(), count)) stopped_ = true;
    return !stopped_;
}

}  // namespace vq
