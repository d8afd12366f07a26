#pragma once
#include <cstdint>

namespace rt {

// Calendar fields of a wall-clock time (ms since 1970) in the device's time zone.
struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
LocalTime localTimeOf(std::int64_t ms);

}  // namespace rt
