#pragma once

#include <string_view>

#include "base/host.hpp"

namespace vq {

// "HH:MM:SS.cc" as seconds since midnight; false when the text is not a time of day.
bool parseTimeOfDay(std::string_view text, double& secondsSinceMidnight);

// The clock's reading at that many seconds since midnight (wrapping at midnight),
// in whole hundredths.
TimeOfDay timeOfDayAt(double secondsSinceMidnight);

}  // namespace vq
