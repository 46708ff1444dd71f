#include "sound/tone_log.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/checked_number.hpp"

namespace vq {

namespace {

constexpr double kTailSeconds = 0.05;
constexpr std::size_t kBlockSamples = 4096;

}  // namespace

std::string toneLogText(const ToneRecording& recording) {
    std::string text;
    std::size_t nextReturn = 0;
    auto returnsUpTo = [&](std::size_t entries) {
        for (; nextReturn < recording.returns.size() &&
               recording.returns[nextReturn].entriesBefore <= entries;
             ++nextReturn)
            text += std::to_string(recording.returns[nextReturn].tick) + " return\n";
    };
    for (std::size_t i = 0; i < recording.entries.size(); ++i) {
        returnsUpTo(i);
        const TimedTone& t = recording.entries[i];
        text += std::to_string(t.startTick) + ' ' + toneKindName(t.entry.kind) + ' ' +
                std::to_string(t.entry.hz) + ' ' + std::to_string(t.entry.ticks) + '\n';
    }
    returnsUpTo(recording.entries.size());
    return text;
}

double renderedSeconds(const ToneRecording& recording, double endSeconds) {
    double lastTick = endSeconds * kToneTicksPerSecond;
    for (const TimedTone& t : recording.entries)
        lastTick = std::max(lastTick, static_cast<double>(t.endTick()));
    return lastTick * kToneTickSeconds + kTailSeconds;
}

std::size_t renderedSampleCount(const ToneRecording& recording, int sampleRate, double endSeconds) {
    // Past what a size counts, the music is longer than any file holds.
    const double samples = std::ceil(renderedSeconds(recording, endSeconds) * sampleRate);
    return checkedInteger<std::size_t>(samples).value_or(std::numeric_limits<std::size_t>::max());
}

bool renderRecordingInBlocks(const ToneRecording& recording, int sampleRate,
                             const VoiceSettings& settings, double endSeconds,
                             const SampleSink& sink) {
    const std::size_t total = renderedSampleCount(recording, sampleRate, endSeconds);

    SquareVoice voice(sampleRate, settings);
    std::vector<float> block(kBlockSamples);
    std::vector<int16_t> samples(kBlockSamples);
    std::vector<TimedTone> window;
    const auto& entries = recording.entries;
    auto first = entries.begin();
    for (std::size_t at = 0; at < total; at += kBlockSamples) {
        const std::size_t count = std::min(kBlockSamples, total - at);
        const auto firstSample = static_cast<int64_t>(at);
        const double fromTick = voice.firstTickOf(firstSample);
        const double toTick = voice.lastTickOf(firstSample, count);
        while (first != entries.end() && static_cast<double>(first->endTick()) <= fromTick) ++first;
        window.clear();
        for (auto it = first; it != entries.end() && static_cast<double>(it->startTick) < toTick;
             ++it)
            window.push_back(*it);
        voice.render(window, firstSample, block.data(), count);
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = static_cast<int16_t>(std::lround(block[i] * 32767.0f));
        if (!sink(samples.data(), count)) return false;
    }
    return true;
}

std::vector<int16_t> renderRecording(const ToneRecording& recording, int sampleRate,
                                     const VoiceSettings& settings, double endSeconds) {
    std::vector<int16_t> samples;
    samples.reserve(renderedSampleCount(recording, sampleRate, endSeconds));
    renderRecordingInBlocks(recording, sampleRate, settings, endSeconds,
                            [&](const int16_t* block, std::size_t count) {
                                samples.insert(samples.end(), block, block + count);
                                return true;
                            });
    return samples;
}

}  // namespace vq
