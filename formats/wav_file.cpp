/*
 * Writes 16-bit mono PCM sound as a WAV file, piece by piece. A header for no samples goes out
 * first to hold the space, samples follow as they come, and finishing rewrites the header with the
 * true sizes before the output itself is finished.
 */
#include "formats/wav_file.hpp"

#include <algorithm>
#include <array>

namespace vq {

namespace {

constexpr std::size_t kHeaderBytes = 44;

// WAV numbers are stored low byte first, so shifting gives the same file on any machine.
void put32(char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put16(char* at, uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

std::array<char, kHeaderBytes> headerFor(std::size_t sampleCount, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(sampleCount * 2);
    std::array<char, kHeaderBytes> header{};
    std::copy_n("RIFF", 4, &header[0]);
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44: 1000 samples give
    // 2000 data bytes and 2036 here.
    put32(&header[4], 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, &header[8]);
    put32(&header[16], 16);
    put16(&header[20], 1);  // PCM
    put16(&header[22], 1);  // mono
    put32(&header[24], static_cast<uint32_t>(sampleRate));
    put32(&header[28], static_cast<uint32_t>(sampleRate) * 2);
    put16(&header[32], 2);
    put16(&header[34], 16);
    std::copy_n("data", 4, &header[36]);
    put32(&header[40], dataBytes);
    return header;
}

}  // namespace

WavFile::WavFile(const std::string& path, int sampleRate) : out_(path), sampleRate_(sampleRate) {
    // Room for the header, whose sizes are known only at the end.
    const auto header = headerFor(0, sampleRate_);
    out_.write(header.data(), header.size());
}

bool WavFile::write(const int16_t* samples, std::size_t count) {
    // Compared with the room left, so that the sum cannot overflow. A piece that does not fit is
    // refused whole.
    if (count > kWavMostSamples - samples_) {
        out_.fail("too much sound for one WAV file");
        return false;
    }
    samples_ += count;
    bytes_.resize(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        put16(&bytes_[i * 2], static_cast<uint16_t>(samples[i]));
    return out_.write(bytes_.data(), bytes_.size());
}

bool WavFile::finish() {
    const auto header = headerFor(samples_, sampleRate_);
    return out_.rewriteStart(header.data(), header.size()) && out_.finish();
}

}  // namespace vq
