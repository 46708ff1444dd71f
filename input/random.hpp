#pragma once

#include <cstdint>

namespace vq {

// The game's one random generator: a 24-bit linear congruential state.
class RandomGenerator {
public:
    static constexpr uint32_t kStartState = 327680;

    // The next value in [0, 1).
    float randomUnit();
    // Mix the bits of x (as a double) into bits 8..23 of the state.
    void seedRandom(double x);

    uint32_t state() const { return state_; }
    void setState(uint32_t s) { state_ = s & 0xFFFFFF; }

private:
    uint32_t state_ = kStartState;
};

}  // namespace vq
