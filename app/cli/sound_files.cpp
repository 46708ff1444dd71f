#include "app/cli/sound_files.hpp"

#include <cmath>
#include <cstdio>

#include "sound/tone_log.hpp"

namespace vq {

namespace {

// The log goes out in pieces of about this size.
constexpr std::size_t kLogBufferBytes = std::size_t{64} * 1024;

// "the music runs 27 hours, a WAV file holds 12 at most"
std::string tooLongForWav(double seconds) {
    const double hours = seconds / 3600.0;
    const double most = static_cast<double>(kWavMostSamples) / kWavSampleRate / 3600.0;
    char runs[96];
    std::snprintf(runs, sizeof runs, "the music runs %.12g hours, a WAV file holds %.12g at most",
                  std::floor(hours), std::floor(most));
    return runs;
}

}  // namespace

SoundFiles::SoundFiles(const SoundOptions& options) : wavPath_(options.wavPath) {
    if (!options.toneLogPath.empty()) log_.emplace(options.toneLogPath);
    if (!options.wavPath.empty()) {
        wav_.emplace(options.wavPath, kWavSampleRate);
        renderer_.emplace(kWavSampleRate, options.voice,
                          [this](const int16_t* samples, std::size_t count) {
                              return takeSamples(samples, count);
                          });
    }
}

void SoundFiles::toneQueued(const TimedTone& tone) {
    if (log_) {
        appendToneLine(logLines_, tone);
        if (logLines_.size() >= kLogBufferBytes) flushLog();
    }
    if (renderer_) renderer_->add(tone);
}

void SoundFiles::musicReturned(int64_t tick) {
    if (!log_) return;
    appendReturnLine(logLines_, tick);
    if (logLines_.size() >= kLogBufferBytes) flushLog();
}

void SoundFiles::flushLog() {
    log_->write(logLines_);
    logLines_.clear();
}

bool SoundFiles::takeSamples(const int16_t* samples, std::size_t count) {
    // Music past what a WAV file holds is told in hours at the end; the samples
    // written so far are let go now rather than fill the disk to no end.
    if (count > kWavMostSamples - wav_->samplesWritten()) {
        wavTooLong_ = true;
        wav_->abandon("too much sound for one WAV file");
        return false;
    }
    return wav_->write(samples, count);
}

bool SoundFiles::finish(double endSeconds, std::string& error) {
    bool done = true;
    if (log_) {
        flushLog();
        done = log_->finish();
        if (!done) error = log_->error();
    }
    if (done && wav_) {
        const std::size_t total =
            renderedSampleCount(renderer_->endTick(), kWavSampleRate, endSeconds);
        if (wavTooLong_ || total > kWavMostSamples) {
            wav_->abandon("too long");
            error = "cannot write " + wavPath_ + ": " +
                    tooLongForWav(renderedSeconds(renderer_->endTick(), endSeconds));
            done = false;
        } else if (!renderer_->finish(total) || !wav_->finish()) {
            error = wav_->error();
            done = false;
        }
    }
    if (!done) {
        // One file without the other is not what the run was asked for.
        if (log_) log_->fail("the run's sound files are given up");
        if (wav_) wav_->abandon("the run's sound files are given up");
    }
    return done;
}

void SoundFiles::holdIn(RunOutputs& outputs) {
    if (log_) outputs.holdAlone(log_->takeFinished());
    if (wav_) outputs.holdAlone(wav_->file().takeFinished());
}

std::size_t SoundFiles::endOfRun(double endSeconds, bool& failed, RunOutputs& outputs) {
    if (!wanted()) return 0;
    std::string error;
    if (!failed && finish(endSeconds, error)) {
        holdIn(outputs);
        return 0;
    }
    if (!failed) std::fprintf(stderr, "vardenquest: %s\n", error.c_str());
    failed = true;
    return fileCount();
}

bool writeSoundFiles(const SoundOptions& options, const ToneRecording& recording, double endSeconds,
                     std::string& error) {
    // The whole music is known here: music longer than a WAV file holds is
    // refused before a sample of it is written.
    if (!options.wavPath.empty() &&
        renderedSampleCount(recording, kWavSampleRate, endSeconds) > kWavMostSamples) {
        error = "cannot write " + options.wavPath + ": " +
                tooLongForWav(renderedSeconds(recording, endSeconds));
        return false;
    }
    SoundFiles files(options);
    std::size_t nextReturn = 0;
    auto returnsUpTo = [&](std::size_t entries) {
        for (; nextReturn < recording.returns.size() &&
               recording.returns[nextReturn].entriesBefore <= entries;
             ++nextReturn)
            files.musicReturned(recording.returns[nextReturn].tick);
    };
    for (std::size_t i = 0; i < recording.entries.size(); ++i) {
        returnsUpTo(i);
        files.toneQueued(recording.entries[i]);
    }
    returnsUpTo(recording.entries.size());
    if (!files.finish(endSeconds, error)) return false;
    RunOutputs outputs;
    files.holdIn(outputs);
    return outputs.putInPlace(error);
}

}  // namespace vq
