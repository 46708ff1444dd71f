/*
 * Turns clock text into seconds since midnight, and such seconds back into hours, minutes, seconds
 * and hundredths. Parsing writes its result only after every field has passed; the way back takes
 * any double and wraps it into one day.
 */
#include "platform/time_of_day.hpp"

#include <cmath>
#include <cstdint>

namespace vq {

namespace {

bool parseTwoDigits(std::string_view s, int& out) {
    if (s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    out = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

}  // namespace

bool parseTimeOfDay(std::string_view s, double& out) {
    if (s.size() != 11 || s[2] != ':' || s[5] != ':' || s[8] != '.') return false;
    int h, m, sec, c;
    if (!parseTwoDigits(s.substr(0, 2), h) || !parseTwoDigits(s.substr(3, 2), m) ||
        !parseTwoDigits(s.substr(6, 2), sec) || !parseTwoDigits(s.substr(9, 2), c))
        return false;
    if (h > 23 || m > 59 || sec > 59) return false;
    out = h * 3600.0 + m * 60.0 + sec + c / 100.0;
    return true;
}

TimeOfDay timeOfDayAt(double secondsSinceMidnight) {
    // fmod keeps any clock within a day; a clock that is no number reads midnight.
    double total = std::fmod(secondsSinceMidnight, 86400.0);
    // fmod keeps the sign, so -1 becomes 86399, which reads 23:59:59.
    if (total < 0) total += 86400.0;
    if (!(total >= 0 && total < 86400.0)) total = 0;
    // The small addition makes up for binary rounding: 0.29 * 100 comes out just below 29 and
    // would floor to 28.
    auto hundredths = static_cast<int64_t>(std::floor(total * 100.0 + 1e-6));
    TimeOfDay t;
    t.hundredths = static_cast<int>(hundredths % 100);
    hundredths /= 100;
    t.seconds = static_cast<int>(hundredths % 60);
    hundredths /= 60;
    t.minutes = static_cast<int>(hundredths % 60);
    t.hours = static_cast<int>(hundredths / 60);
    return t;
}

}  // namespace vq
