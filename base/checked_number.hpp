#pragma once

#include <limits>
#include <optional>
#include <type_traits>

namespace vq {

// Whether a double lies in the range of an integer type, so that converting it
// is defined and keeps its value (NaN and the infinities never do). The bounds
// are exact as doubles: the least is 0 or minus a power of two, the one past
// the most a power of two.
template <typename Integer>
constexpr bool fitsIn(double value) {
    static_assert(std::is_integral_v<Integer>);
    using Limits = std::numeric_limits<Integer>;
    double pastMost = 1;  // 2 to the power of the type's value bits
    for (int bit = 0; bit < Limits::digits; ++bit) pastMost *= 2;
    const double least = Limits::is_signed ? -pastMost : 0.0;
    return value >= least && value < pastMost;
}

// The double cut to a whole number of Integer, or nothing when out of its range.
template <typename Integer>
constexpr std::optional<Integer> checkedInteger(double value) {
    if (!fitsIn<Integer>(value)) return std::nullopt;
    return static_cast<Integer>(value);
}

}  // namespace vq
