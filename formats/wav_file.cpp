#include "formats/wav_file.hpp"

#include <fstream>

namespace vq {

namespace {

void put32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error) {
    if (samples.size() > kWavMostSamples) {
        error = "too much sound for one WAV file: " + path;
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (const int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace vq
