#include "platform/local_time.h"

#include <ctime>
#include <limits>

namespace brindle::platform {

bool localTimeOf(int64_t secs, LocalParts& out)
{
    if (secs < std::numeric_limits<time_t>::min() || secs > std::numeric_limits<time_t>::max())
        return false;
    const time_t t = static_cast<time_t>(secs);
    struct tm tm {};
    if (!localtime_r(&t, &tm))
        return false;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second shows as the second before it
    return true;
}

}  // namespace brindle::platform
