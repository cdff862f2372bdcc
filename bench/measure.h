#pragma once
// Timing, memory readings and the results of one benchmark run.

#include <QString>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace bench {

// Resident memory of this process, from /proc/self/status.
int64_t residentBytes();  // VmRSS
int64_t peakBytes();      // VmHWM
// Starts a new peak window (VmHWM back to the current resident size);
// false when the kernel does not allow it, and the peak then spans the run.
bool resetPeak();
// Gives freed heap memory back to the system, so that a reading shows what is
// still held rather than what the allocator keeps for later.
void trimHeap();

// Wall-clock time, and the processor time (user and system) this process
// spent, which other programs on a busy machine disturb far less.
class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()), cpuStart_(cpuNow()) {}
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    double cpuSeconds() const { return cpuNow() - cpuStart_; }

private:
    static double cpuNow()
    {
        struct rusage u {};
        getrusage(RUSAGE_SELF, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    std::chrono::steady_clock::time_point start_;
    double cpuStart_;
};

// A plain system-call loop over a tree: what the engine is compared with.
struct FloorResult {
    QString name;  // "scan", "rename", "rename back"
    QString tree;  // "flat", "spread"
    int64_t files = 0;
    double seconds = 0;          // the median of the runs
    double cpuSeconds = 0;       // the median of the runs' processor times
    std::vector<double> runs;
    std::vector<double> cpuRuns;
};

// One engine stage.
struct StageResult {
    QString name;
    QString tree;
    QString floorName;  // the floor it is compared with, "" for none
    bool available = false;
    bool completed = false;  // ran to its end without an error or a cancel
    QString note;            // why it is not available, or what went wrong
    int64_t files = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    int64_t pumps = 0;       // event-pump calls during the stage
    int64_t peakBytes = 0;
    std::optional<double> bytesPerRow;         // loads only: growth / rows - name text
    std::optional<double> bytesPerRowTrimmed;  // the same after trimHeap()
};

struct Target {
    QString text;
    QString verdict;  // "PASS", "MISS", "n/a"
    QString detail;
};

struct RunReport {
    int64_t files = 0;
    int folders = 0;
    QString root;
    bool peakPerStage = true;
    std::vector<FloorResult> floors;
    std::vector<StageResult> stages;
    std::vector<Target> targets;

    const FloorResult* floor(const QString& name, const QString& tree) const;
    std::optional<double> ratio(const StageResult& s) const;     // wall clock, the targets' measure
    std::optional<double> cpuRatio(const StageResult& s) const;  // processor time
};

double median(std::vector<double> v);

}  // namespace bench
