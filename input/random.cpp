/*
 * Advances a 24-bit state for each draw and reseeds it from the top half of a double.
 */
#include "input/random.hpp"

#include <cstring>

namespace vq {

float RandomGenerator::randomUnit() {
    state_ = (state_ * 16598013u + 12820163u) & 0xFFFFFFu;
    return static_cast<float>(state_) / 16777216.0f;
}

void RandomGenerator::seedRandom(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const auto upper = static_cast<uint32_t>(bits >> 48) & 0xFFFFu;
    const auto next = static_cast<uint32_t>(bits >> 32) & 0xFFFFu;
    // The low byte stays, so earlier draws still matter.
    state_ = (state_ & 0xFFu) | ((upper ^ next) << 8);
}

}  // namespace vq
