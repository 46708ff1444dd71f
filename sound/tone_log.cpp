/*
 * Turns a recording of tones into a text log or into 16-bit samples. The log merges two lists,
 * entries and returns, into one sequence. The samples come from feeding the entries in order to a
 * TimelineRenderer, which passes blocks to a sink, and then finishing at a computed length. The
 * overloads that take a recording reduce it to its end tick, so a caller that keeps only that tick
 * gets the same length.
 */
#include "sound/tone_log.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/checked_number.hpp"

namespace vq {

namespace {

constexpr double kTailSeconds = 0.05;

int64_t endTickOf(const ToneRecording& recording) {
    // An empty recording ends at tick 0, so its rendered length then rests on endSeconds alone.
    int64_t end = 0;
    for (const TimedTone& t : recording.entries) end = std::max(end, t.endTick());
    return end;
}

}  // namespace

void appendToneLine(std::string& text, const TimedTone& tone) {
    text += std::to_string(tone.startTick);
    text += ' ';
    text += toneKindName(tone.entry.kind);
    text += ' ';
    text += std::to_string(tone.entry.hz);
    text += ' ';
    text += std::to_string(tone.entry.ticks);
    text += '\n';
}

void appendReturnLine(std::string& text, int64_t tick) {
    text += std::to_string(tick);
    text += " return\n";
}

std::string toneLogText(const ToneRecording& recording) {
    std::string text;
    std::size_t nextReturn = 0;
    // Writes the returns not yet written that came before the entry about to follow. A return with
    // entriesBefore 2 is held back at i = 0 and 1 and written at i = 2, between the second and
    // third entries. The last call, after the loop, writes those that follow the final entry.
    auto returnsUpTo = [&](std::size_t entries) {
        for (; nextReturn < recording.returns.size() &&
               recording.returns[nextReturn].entriesBefore <= entries;
             ++nextReturn)
            appendReturnLine(text, recording.returns[nextReturn].tick);
    };
    for (std::size_t i = 0; i < recording.entries.size(); ++i) {
        returnsUpTo(i);
        appendToneLine(text, recording.entries[i]);
    }
    returnsUpTo(recording.entries.size());
    return text;
}

double renderedSeconds(int64_t endTick, double endSeconds) {
    // Compared in ticks, then turned into seconds. The tail is added after the maximum, so it
    // follows whichever end is later; at 44100 samples a second it adds about 2205 samples.
    const double lastTick =
        std::max(endSeconds * kToneTicksPerSecond, static_cast<double>(endTick));
    return lastTick * kToneTickSeconds + kTailSeconds;
}

double renderedSeconds(const ToneRecording& recording, double endSeconds) {
    return renderedSeconds(endTickOf(recording), endSeconds);
}

std::size_t renderedSampleCount(int64_t endTick, int sampleRate, double endSeconds) {
    // Past what a size counts, the music is longer than any file holds.
    const double samples = std::ceil(renderedSeconds(endTick, endSeconds) * sampleRate);
    return checkedInteger<std::size_t>(samples).value_or(std::numeric_limits<std::size_t>::max());
}

std::size_t renderedSampleCount(const ToneRecording& recording, int sampleRate, double endSeconds) {
    return renderedSampleCount(endTickOf(recording), sampleRate, endSeconds);
}

bool renderRecordingInBlocks(const ToneRecording& recording, int sampleRate,
                             const VoiceSettings& settings, double endSeconds,
                             const SampleSink& sink) {
    TimelineRenderer renderer(sampleRate, settings, sink);
    for (const TimedTone& t : recording.entries)
        if (!renderer.add(t)) return false;
    return renderer.finish(renderedSampleCount(recording, sampleRate, endSeconds));
}

std::vector<int16_t> renderRecording(const ToneRecording& recording, int sampleRate,
                                     const VoiceSettings& settings, double endSeconds) {
    std::vector<int16_t> samples;
    samples.reserve(renderedSampleCount(recording, sampleRate, endSeconds));
    // The result can be ignored because this sink returns true for every block and so does not
    // stop the rendering.
    renderRecordingInBlocks(recording, sampleRate, settings, endSeconds,
                            [&](const int16_t* block, std::size_t count) {
                                samples.insert(samples.end(), block, block + count);
                                return true;
                            });
    return samples;
}

}  // namespace vq
