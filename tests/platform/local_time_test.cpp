#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/local_time.h"

using brindle::platform::LocalParts;
using brindle::platform::localTimeOf;

namespace {

// Sets TZ for one test and puts the former zone back after it.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            former_ = old;
        setenv("TZ", zone, 1);
        brindle::platform::forgetLocalTimeSpans();
    }
    ~ZoneScope()
    {
        if (former_)
            setenv("TZ", former_->c_str(), 1);
        else
            unsetenv("TZ");
        brindle::platform::forgetLocalTimeSpans();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> former_;
};

bool zoneInstalled(const char* zone)
{
    return QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QLatin1String(zone));
}

std::string text(const LocalParts& p)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buf;
}

// What the C library itself says, one call at a time.
std::string libraryText(int64_t secs)
{
    const time_t t = static_cast<time_t>(secs);
    struct tm tm {};
    if (!localtime_r(&t, &tm))
        return "none";
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec);
    return buf;
}

std::string convertedText(int64_t secs)
{
    LocalParts p;
    return localTimeOf(secs, p) ? text(p) : "none";
}

struct KnownMoment {
    const char* zone;
    int64_t utc;
    const char* local;
};

}  // namespace

// Moments on both sides of daylight-saving changes, in zones whose changes
// fall on the hour, on the half hour, and shift by half an hour.
TEST(LocalTime, KnownMomentsAcrossDaylightSavingChanges)
{
    const KnownMoment moments[] = {
        {"Europe/Berlin", 1616893199, "2021-03-28 01:59:59"},  // 00:59:59 UTC, the last second of winter time
        {"Europe/Berlin", 1616893200, "2021-03-28 03:00:00"},
        {"Europe/Berlin", 1635641999, "2021-10-31 02:59:59"},  // the first 02:59:59, summer time
        {"Europe/Berlin", 1635642000, "2021-10-31 02:00:00"},  // the hour again, winter time
        {"Europe/Berlin", 1635645599, "2021-10-31 02:59:59"},
        {"America/St_Johns", 1615699799, "2021-03-14 01:59:59"},  // UTC-3:30 until 05:30 UTC
        {"America/St_Johns", 1615699800, "2021-03-14 03:00:00"},
        {"Australia/Lord_Howe", 1633188599, "2021-10-03 01:59:59"},  // +10:30, then +11:00
        {"Australia/Lord_Howe", 1633188600, "2021-10-03 02:30:00"},
        {"America/Sao_Paulo", 1550368799, "2019-02-16 23:59:59"},  // the last change back, -2 to -3
        {"America/Sao_Paulo", 1550368800, "2019-02-16 23:00:00"},
        {"UTC", 0, "1970-01-01 00:00:00"},
        {"UTC", -1, "1969-12-31 23:59:59"},
        {"UTC", 951825600, "2000-02-29 12:00:00"},
    };
    for (const KnownMoment& m : moments) {
        if (!zoneInstalled(m.zone))
            GTEST_SKIP() << "the time-zone data (package tzdata) lacks " << m.zone;
        const ZoneScope zone(m.zone);
        EXPECT_EQ(convertedText(m.utc), m.local) << m.zone << " at " << m.utc;
    }
}

// Every minute of the six hours around each change of several years, and
// moments spread over two centuries, read as the C library reads them, in an
// order that jumps back and forth between the spans.
TEST(LocalTime, AgreesWithTheLibraryAroundEveryChange)
{
    const char* zones[] = {"Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe", "America/Sao_Paulo",
                           "Asia/Kolkata", "Europe/Moscow"};
    for (const char* z : zones) {
        if (!zoneInstalled(z))
            GTEST_SKIP() << "the time-zone data (package tzdata) lacks " << z;
        const ZoneScope zone(z);
        std::vector<int64_t> moments;
        // Changes are found as moments where the library's offset differs an hour later.
        for (int64_t t = 1262304000; t < 1735689600; t += 3600) {
            const time_t a = static_cast<time_t>(t);
            const time_t b = static_cast<time_t>(t + 3600);
            struct tm ta {}, tb {};
            localtime_r(&a, &ta);
            localtime_r(&b, &tb);
            if (ta.tm_gmtoff != tb.tm_gmtoff)
                for (int64_t m = t - 3 * 3600; m < t + 3 * 3600; m += 60)
                    moments.push_back(m);
        }
        std::mt19937_64 rng(7);
        for (int i = 0; i < 4000; ++i)
            moments.push_back(-2208988800 + static_cast<int64_t>(rng() % 6311433600ull));
        std::shuffle(moments.begin(), moments.end(), rng);
        int wrong = 0;
        for (int64_t m : moments)
            if (convertedText(m) != libraryText(m) && ++wrong <= 5)
                ADD_FAILURE() << z << " at " << m << ": " << convertedText(m) << " instead of " << libraryText(m);
        EXPECT_EQ(wrong, 0) << z;
    }
}

// The load converts on several threads at once; each must see the same
// fields the library gives.
TEST(LocalTime, ManyThreadsAtOnceGetTheLibrarysFields)
{
    if (!zoneInstalled("Europe/Berlin"))
        GTEST_SKIP() << "the time-zone data (package tzdata) lacks Europe/Berlin";
    const ZoneScope zone("Europe/Berlin");
    std::vector<int64_t> moments;
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; ++i)
        moments.push_back(1577836800 + static_cast<int64_t>(rng() % (3 * 365 * 86400ull)));
    std::vector<std::string> expected;
    for (int64_t m : moments)
        expected.push_back(libraryText(m));
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = static_cast<size_t>(t); i < moments.size(); i += 8)
                wrong[t] += convertedText(moments[i]) != expected[i];
        });
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// A zone changed while the program runs counts from the next load on.
TEST(LocalTime, AChangedZoneCountsAfterForgetting)
{
    if (!zoneInstalled("Asia/Tokyo"))
        GTEST_SKIP() << "the time-zone data (package tzdata) lacks Asia/Tokyo";
    const ZoneScope utc("UTC");
    EXPECT_EQ(convertedText(0), "1970-01-01 00:00:00");
    const ZoneScope tokyo("Asia/Tokyo");
    EXPECT_EQ(convertedText(0), "1970-01-01 09:00:00");
}
