#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// The most 16-bit samples a WAV file can hold: its sizes are 32-bit.
inline constexpr std::size_t kWavMostSamples = (0xFFFFFFFFu - 36u) / 2u;

// Writes mono 16-bit PCM samples as a WAV file; false with a message on failure.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace vq
