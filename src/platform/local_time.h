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
// the time cannot be represented. Safe on many threads at once: the C
// library's conversion holds one process-wide lock, so it is asked only once
// per span of time over which the zone's offset stays the same, and moments
// inside a known span are worked out from that offset.
bool localTimeOf(int64_t secs, LocalParts& out);

// Forgets the spans learnt so far, so that a change of the time zone (TZ, or
// the system's zone) since counts from the next conversion on. Every load
// calls it.
void forgetLocalTimeSpans();

}  // namespace brindle::platform
