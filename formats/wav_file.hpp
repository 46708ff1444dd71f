#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/output_file.hpp"

namespace vq {

// The most 16-bit samples a WAV file can hold: its sizes are 32-bit.
inline constexpr std::size_t kWavMostSamples = (0xFFFFFFFFu - 36u) / 2u;

// A mono 16-bit PCM WAV file streamed to disk as its samples come, however many:
// the header's sizes are written over it once the last sample is in. Nothing is
// left at the path unless every write succeeded.
class WavFile {
public:
    WavFile(const std::string& path, int sampleRate);

    // False (see error()) when the write failed or the file would hold more
    // than kWavMostSamples.
    bool write(const int16_t* samples, std::size_t count);
    // Writes the header's sizes and finishes the file, not yet in place; then
    // file() puts it there. False (see error()) on any failure.
    bool finish();
    // Finishes the file and puts it in place.
    bool commit() { return finish() && out_.putInPlace(); }
    // Gives the file up: nothing of it stays, on disk or at the path.
    void abandon(const std::string& reason) { out_.fail(reason); }

    std::size_t samplesWritten() const { return samples_; }
    const std::string& error() const { return out_.error(); }
    OutputFile& file() { return out_; }

private:
    OutputFile out_;
    int sampleRate_;
    std::size_t samples_ = 0;
    std::vector<char> bytes_;
};

}  // namespace vq
