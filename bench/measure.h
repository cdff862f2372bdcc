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
// Its runs are interleaved with the repeats of the stage it is compared with.
struct FloorResult {
    QString name;      // "scan", "rename", "status + rename", ...
    QString tree;      // "flat", "spread"
    QString scenario;  // the stage's scenario
    QString stage;     // the stage it was interleaved with
    int64_t files = 0;
    double seconds = 0;          // the median of the runs
    double cpuSeconds = 0;       // the median of the runs' processor times
    std::vector<double> runs;
    std::vector<double> cpuRuns;
};

// One engine stage, repeated; the times are medians of the repeats, the
// memory figures those of the first repeat (what the stage causes when it
// first runs), the peak the highest.
struct StageResult {
    QString name;
    QString tree;
    QString scenario;    // "engine" (no view) or "view, sorted" (the grid view attached, sorted by name)
    QString floorName;   // the floor it is compared with, "" for none
    QString floorName2;  // a second floor, "" for none
    bool available = false;
    bool completed = false;  // every repeat ran to its end with the right result
    QString note;            // why it is not available, or what went wrong
    int64_t files = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    std::vector<double> runs;
    int64_t pumps = 0;       // event-pump calls during one repeat
    int64_t peakBytes = 0;   // peak resident size during the stage
    int64_t grownBytes = 0;  // resident growth across the stage, heap trimmed before
    int64_t heldBytes = 0;   // the same with the heap trimmed after as well
    std::optional<double> bytesPerRow;         // loads only: growth / rows - name text
    std::optional<double> bytesPerRowTrimmed;  // the same after trimHeap()
    std::optional<double> bytesPerRowWithNames;  // growth / rows, the names' text included
};

// A whole job as a user does it (load, sort where needed, preview, rename,
// the view attached), beside the same job done by the peer program.
struct JobResult {
    QString job;
    int64_t files = 0;
    int64_t changed = 0;     // names the job changes
    double brindleSeconds = 0;
    bool brindleCompleted = false;
    QString brindleNote;
    bool peerRan = false;
    double peerSeconds = 0;
    bool peerCompleted = false;
    QString peerNote;
    // The same job as a user meets it: its own process from start to the end
    // of the rename, in the real main window (bench/window_job).
    double windowSeconds = 0;
    // Its steps: process start to the window ready, load, sort, preview, rename.
    std::vector<double> windowSteps;
    bool windowCompleted = false;
    QString windowNote;
    // mmv, where its patterns can say the job; mmvNote says why not, or how
    // its result differs.
    bool mmvRan = false;
    double mmvSeconds = 0;
    bool mmvCompleted = false;
    QString mmvNote;
};

struct Target {
    QString text;
    QString verdict;  // "PASS", "MISS", "n/a"
    QString detail;
};

struct RunReport {
    int64_t files = 0;
    int folders = 0;
    int repeats = 5;
    QString root;
    bool peakPerStage = true;
    std::vector<FloorResult> floors;
    std::vector<StageResult> stages;
    std::vector<JobResult> jobs;
    QString peerSkipped;  // why the peer did not run, "" when it did
    std::vector<Target> targets;

    const FloorResult* floor(const QString& name, const StageResult& s) const;
    const StageResult* stage(const QString& name, const QString& tree, const QString& scenario) const;
    std::optional<double> ratio(const StageResult& s) const;      // wall clock over floorName, the targets' measure
    std::optional<double> ratio2(const StageResult& s) const;     // wall clock over floorName2
    std::optional<double> cpuRatio(const StageResult& s) const;   // processor time over floorName
};

double median(std::vector<double> v);

}  // namespace bench
