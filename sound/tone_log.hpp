#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/square_voice.hpp"
#include "sound/timeline_renderer.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

// One line per queued entry, "START_TICK KIND HZ TICKS", and "TICK return" each
// time playMusic returned, in the order they happened.
std::string toneLogText(const ToneRecording& recording);
// The log's line for one entry, and for one return, appended to text.
void appendToneLine(std::string& text, const TimedTone& tone);
void appendReturnLine(std::string& text, int64_t tick);

// How long the rendered music lasts: to the end of the run or of its last tone
// (the timeline's end tick), whichever is later, and a short tail.
double renderedSeconds(int64_t endTick, double endSeconds);
double renderedSeconds(const ToneRecording& recording, double endSeconds);
// How many samples the rendering gives; the most a size holds when the music
// runs longer than that.
std::size_t renderedSampleCount(int64_t endTick, int sampleRate, double endSeconds);
std::size_t renderedSampleCount(const ToneRecording& recording, int sampleRate, double endSeconds);

// The recording rendered block by block into sink, in bounded memory, as
// renderRecording gives it; false when the sink stopped it.
bool renderRecordingInBlocks(const ToneRecording& recording, int sampleRate,
                             const VoiceSettings& settings, double endSeconds,
                             const SampleSink& sink);

// The whole recording as 16-bit samples from tick 0 up to endSeconds (or the end
// of the last entry, if later), with a short tail for the speaker to fall silent.
std::vector<int16_t> renderRecording(const ToneRecording& recording, int sampleRate,
                                     const VoiceSettings& settings, double endSeconds);

}  // namespace vq
