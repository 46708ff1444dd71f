#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/output_file.hpp"

namespace vq {

// The most 16-bit samples a WAV file can hold: its sizes are 32-bit.
inline constexpr std::size_t kWavMostSamples = (0xFFFFFFFFu - 36u) / 2u;

// A mono 16-bit PCM WAV file streamed to disk: its length is known before the
// first sample, so the header is written first and the samples follow in blocks.
// Nothing is left at the path unless every sample promised was written.
class WavFile {
public:
    WavFile(const std::string& path, std::size_t sampleCount, int sampleRate);

    bool write(const int16_t* samples, std::size_t count);
    // False (see error()) when a write failed or fewer samples came than promised.
    bool commit();
    const std::string& error() const { return out_.error(); }

private:
    OutputFile out_;
    std::size_t samplesLeft_;
    std::vector<char> bytes_;
};

}  // namespace vq
