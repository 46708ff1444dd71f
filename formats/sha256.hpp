#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vq {

// SHA-256, fed in pieces: the digest a verifier gives of a run's last screen,
// so that anyone can check it with sha256sum against the screen's raw RGB.
class Sha256 {
public:
    // The processor's SHA instructions are used where it has them, unless not asked to.
    explicit Sha256(bool processorInstructions = true);
    void add(const uint8_t* bytes, size_t count);
    // The digest in lower-case hex; the hash takes nothing more after this.
    std::string hex();

private:
    // Runs the compression over `blocks` whole blocks of 64 bytes.
    void compress(const uint8_t* data, size_t blocks);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> block_{};
    size_t filled_ = 0;
    uint64_t length_ = 0;                          // bytes added
    [[maybe_unused]] bool processorInstructions_;  // kept where the processor has none
};

}  // namespace vq
