/*
 * Reads this process's memory figures from procfs, resets its peak, trims the heap and takes
 * medians. It also looks up floors and stages in a run's report to turn stage times into ratios
 * over their floors.
 */
#include "measure.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bench {

namespace {

int64_t statusField(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    const size_t keyLen = std::strlen(key);
    int64_t kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        // The colon right after the key stops a longer field with the same prefix from matching.
        // The value is in kB: "VmRSS:  2048 kB" gives 2097152 bytes, and a missing field gives -1.
        if (std::strncmp(line, key, keyLen) == 0 && line[keyLen] == ':') {
            kb = std::strtoll(line + keyLen + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

}  // namespace

int64_t residentBytes() { return statusField("VmRSS"); }
int64_t peakBytes() { return statusField("VmHWM"); }

bool resetPeak()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    // Writing "5" to clear_refs asks the kernel to reset the peak resident size to the current
    // one.
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

void trimHeap() { malloc_trim(0); }

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count averages the middle two: {4, 1, 3, 2} sorts to 1 2 3 4 and gives 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

const FloorResult* RunReport::floor(const QString& name, const StageResult& s) const
{
    for (const FloorResult& f : floors)
        if (f.name == name && f.tree == s.tree && f.scenario == s.scenario && f.stage == s.name)
            return &f;
    return nullptr;
}

const StageResult* RunReport::stage(const QString& name, const QString& tree, const QString& scenario) const
{
    for (const StageResult& s : stages)
        if (s.name == name && s.tree == tree && s.scenario == scenario)
            return &s;
    return nullptr;
}

namespace {
std::optional<double> over(double value, const FloorResult* f, bool cpu)
{
    const double base = f ? (cpu ? f->cpuSeconds : f->seconds) : 0;
    // No floor, or one with zero time, gives no ratio instead of a division by zero.
    if (base <= 0)
        return std::nullopt;
    return value / base;
}
}  // namespace

std::optional<double> RunReport::ratio(const StageResult& s) const
{
    if (!s.available || !s.completed || s.floorName.isEmpty())
        return std::nullopt;
    return over(s.seconds, floor(s.floorName, s), false);
}

std::optional<double> RunReport::ratio2(const StageResult& s) const
{
    if (!s.available || !s.completed || s.floorName2.isEmpty())
        return std::nullopt;
    return over(s.seconds, floor(s.floorName2, s), false);
}

std::optional<double> RunReport::cpuRatio(const StageResult& s) const
{
    if (!s.available || !s.completed || s.floorName.isEmpty())
        return std::nullopt;
    return over(s.cpuSeconds, floor(s.floorName, s), true);
}

}  // namespace bench
