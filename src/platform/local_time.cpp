#include "platform/local_time.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>
#include <limits>
#include <mutex>
#include <vector>

namespace brindle::platform {

namespace {

// Moments [from, to) over which local time is UTC plus `offset` seconds.
struct Span {
    int64_t from = 0;
    int64_t to = 0;
    int64_t offset = 0;
};

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// The farthest a span is followed from the moment that found it; a moment
// beyond finds a span of its own.
constexpr int64_t kLongestSpan = 400 * kDay;

bool systemLocalTime(int64_t secs, struct tm& tm)
{
    if (secs < std::numeric_limits<time_t>::min() || secs > std::numeric_limits<time_t>::max())
        return false;
    const time_t t = static_cast<time_t>(secs);
    return localtime_r(&t, &tm) != nullptr;
}

// Days since 1970-01-01 to the proleptic Gregorian calendar date.
void civilFromDays(int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void partsOf(int64_t local, LocalParts& out)
{
    const int64_t days = (local >= 0 ? local : local - (kDay - 1)) / kDay;
    const int64_t inDay = local - days * kDay;
    civilFromDays(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(inDay / kHour);
    out.minute = static_cast<int>(inDay % kHour / 60);
    out.second = static_cast<int>(inDay % 60);
}

void partsOf(const struct tm& tm, LocalParts& out)
{
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second shows as the second before it
}

// The offset at `secs` when the C library's own fields agree with it (a zone
// that counts leap seconds does not: such a zone is always asked).
bool offsetAt(int64_t secs, int64_t& offset)
{
    struct tm tm {};
    if (!systemLocalTime(secs, tm))
        return false;
    LocalParts asked;
    partsOf(tm, asked);
    LocalParts worked;
    partsOf(secs + tm.tm_gmtoff, worked);
    if (asked.year != worked.year || asked.month != worked.month || asked.day != worked.day ||
        asked.hour != worked.hour || asked.minute != worked.minute || tm.tm_sec != worked.second)
        return false;
    offset = tm.tm_gmtoff;
    return true;
}

// The last moment with `offset`, looking from `known` (which has it) towards
// `limit`, in steps of at most a day: a change and its return within one step
// would go unseen, and no zone has changed its offset twice within a day.
int64_t edgeOfOffset(int64_t known, int64_t limit, int64_t offset)
{
    const int64_t direction = limit > known ? 1 : -1;
    int64_t step = kHour;
    int64_t other = limit;  // a moment found to be outside, if any
    bool outside = false;
    while ((limit - known) * direction > 0) {
        const int64_t probe = (limit - known) * direction > step ? known + step * direction : limit;
        int64_t found = 0;
        if (!offsetAt(probe, found) || found != offset) {
            other = probe;
            outside = true;
            break;
        }
        known = probe;
        step = std::min(step * 2, kDay);
    }
    if (!outside)
        return known;
    while ((other - known) * direction > 1) {
        const int64_t middle = known + (other - known) / 2;
        int64_t found = 0;
        if (offsetAt(middle, found) && found == offset)
            known = middle;
        else
            other = middle;
    }
    return known;
}

std::atomic<uint64_t> spansGeneration{1};
std::mutex sharedLock;
std::vector<Span> sharedSpans;  // sorted by `from`, not overlapping
uint64_t sharedGeneration = 0;

// The span holding `secs`, learnt once for all threads; false when the
// C library must be asked for this moment.
bool learnSpan(int64_t secs, uint64_t generation, Span& span)
{
    const std::lock_guard<std::mutex> guard(sharedLock);
    if (sharedGeneration != generation) {
        sharedSpans.clear();
        sharedGeneration = generation;
    }
    const auto after = std::upper_bound(sharedSpans.begin(), sharedSpans.end(), secs,
                                        [](int64_t s, const Span& x) { return s < x.from; });
    if (after != sharedSpans.begin() && secs < std::prev(after)->to) {
        span = *std::prev(after);
        return true;
    }
    int64_t offset = 0;
    if (!offsetAt(secs, offset))
        return false;
    // Never across a known span, so the table stays ordered and disjoint.
    int64_t low = secs > std::numeric_limits<int64_t>::min() + kLongestSpan ? secs - kLongestSpan : secs;
    int64_t high = secs < std::numeric_limits<int64_t>::max() - kLongestSpan ? secs + kLongestSpan : secs;
    if (after != sharedSpans.begin())
        low = std::max(low, std::prev(after)->to);
    if (after != sharedSpans.end())
        high = std::min(high, after->from - 1);
    span.from = edgeOfOffset(secs, low, offset);
    span.to = edgeOfOffset(secs, high, offset) + 1;
    span.offset = offset;
    sharedSpans.insert(after, span);
    return true;
}

// Each thread's recent spans, so that most moments take no lock at all.
struct RecentSpans {
    uint64_t generation = 0;
    std::array<Span, 8> spans{};
    size_t count = 0;
    size_t next = 0;
};

}  // namespace

bool localTimeOf(int64_t secs, LocalParts& out)
{
    thread_local RecentSpans recent;
    const uint64_t generation = spansGeneration.load(std::memory_order_acquire);
    if (recent.generation != generation) {
        recent = {};
        recent.generation = generation;
    }
    for (size_t i = 0; i < recent.count; ++i) {
        const Span& s = recent.spans[i];
        if (secs >= s.from && secs < s.to) {
            partsOf(secs + s.offset, out);
            return true;
        }
    }
    Span span;
    if (learnSpan(secs, generation, span)) {
        recent.spans[recent.next] = span;
        recent.next = (recent.next + 1) % recent.spans.size();
        recent.count = std::max(recent.count, recent.next == 0 ? recent.spans.size() : recent.next);
        partsOf(secs + span.offset, out);
        return true;
    }
    struct tm tm {};
    if (!systemLocalTime(secs, tm))
        return false;
    partsOf(tm, out);
    return true;
}

void forgetLocalTimeSpans()
{
    tzset();
    spansGeneration.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace brindle::platform
