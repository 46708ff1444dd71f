#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/cli/sound_options.hpp"
#include "formats/output_file.hpp"
#include "formats/run_outputs.hpp"
#include "formats/wav_file.hpp"
#include "sound/timeline_renderer.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

// The tone log and the WAV file a run was asked for, written while the music is
// queued: the log a line at a time, the WAV a block at a time as soon as no
// later tone can reach it. A run of any length holds only the few tones still
// to be rendered, never the whole of its music.
class SoundFiles final : public ToneListener {
public:
    // Opens the files the options name (neither, one or both).
    explicit SoundFiles(const SoundOptions& options);
    SoundFiles(const SoundFiles&) = delete;
    SoundFiles& operator=(const SoundFiles&) = delete;
    ~SoundFiles() = default;

    bool wanted() const { return log_.has_value() || wav_.has_value(); }
    // How many files it writes: 0, 1 or 2.
    std::size_t fileCount() const { return (log_ ? 1u : 0u) + (wav_ ? 1u : 0u); }

    void toneQueued(const TimedTone& tone) override;
    void musicReturned(int64_t tick) override;

    // Renders the music to the run's end (endSeconds of its clock) and finishes
    // both files, neither in place yet; false with the first failure in error,
    // and then neither stays.
    bool finish(double endSeconds, std::string& error);
    // Hands the finished files to the run's, to go in place at its end.
    void holdIn(RunOutputs& outputs);
    // The end of a run's music: when the run has not failed, finishes the files
    // (see finish) and holds them in outputs; when they cannot be finished (told
    // on stderr) failed is set. Returns how many files were given up instead.
    std::size_t endOfRun(double endSeconds, bool& failed, RunOutputs& outputs);

private:
    void flushLog();
    bool takeSamples(const int16_t* samples, std::size_t count);

    std::string wavPath_;
    std::optional<OutputFile> log_;
    std::string logLines_;  // the log's lines not yet written
    std::optional<WavFile> wav_;
    std::optional<TimelineRenderer> renderer_;
    bool wavTooLong_ = false;
};

// Writes the tone log and the WAV file of a recording made in memory (the tune
// command's); false with a message on failure, and then neither file is written.
bool writeSoundFiles(const SoundOptions& options, const ToneRecording& recording, double endSeconds,
                     std::string& error);

}  // namespace vq
