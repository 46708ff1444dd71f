#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// Writes mono 16-bit PCM samples as a WAV file; false with a message on failure.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace vq
