#pragma once
// Calendar fields of a moment in the user's local time zone.

#include <cstdint>

namespace brindle::platform {

struct LocalParts {
    int year = 0;
    int month = 0;   // 1-12
    int day = 0;     // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local wall-clock time of `secs` seconds since 1970-01-01 UTC, with the
// offset that was in force at that moment (daylight saving included). False when
// the time cannot be represented.
bool localTimeOf(int64_t secs, LocalParts& out);

}  // namespace brindle::platform
