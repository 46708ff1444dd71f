#include "base/checked_number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vq {
namespace {

TEST(CheckedNumber, OnlyADoubleInsideTheTypesRangeConverts) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(checkedInteger<int32_t>(-2147483648.0), INT32_MIN);
    EXPECT_EQ(checkedInteger<int32_t>(2147483647.9), INT32_MAX);
    EXPECT_EQ(checkedInteger<uint64_t>(0.5), 0u);
    EXPECT_EQ(checkedInteger<uint64_t>(std::nextafter(18446744073709551616.0, 0.0)),
              18446744073709549568u);
    EXPECT_EQ(checkedInteger<int64_t>(-9223372036854775808.0), INT64_MIN);
    const double outside[] = {2147483648.0, -2147483649.0, 1e300, -inf, inf, std::nan("")};
    for (const double value : outside) EXPECT_FALSE(checkedInteger<int32_t>(value)) << value;
    EXPECT_FALSE(checkedInteger<int64_t>(9223372036854775808.0));
    EXPECT_FALSE(checkedInteger<uint64_t>(18446744073709551616.0));
    EXPECT_FALSE(checkedInteger<uint64_t>(-1.0));
    EXPECT_FALSE(checkedInteger<uint8_t>(256.0));
}

#if VQ_SANITIZE_FLOAT_CASTS
// The sanitizer build stops at a double cast to an integer it does not fit, so
// a conversion that skips the check fails the suite.
TEST(CheckedNumberDeathTest, TheSanitizerBuildStopsAtAnUncheckedCast) {
    volatile double huge = 1e300;
    EXPECT_DEATH(
        {
            volatile auto wrapped = static_cast<int64_t>(huge);
            (void)wrapped;
        },
        "outside the range of representable values");
}
#endif

}  // namespace
}  // namespace vq
