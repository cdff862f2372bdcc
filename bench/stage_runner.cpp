/*
 * Runs benchmark stages in rounds, timing each repeat's body by wall and CPU clock, counting event
 * pumps, and reading resident memory around it. repeatStages owns one map of floor timings per
 * call and exposes it through gFloorsNow and gStageNow only while a stage's floors callback runs,
 * so that timeFloor can file each pass under the right stage. runOnce clears the cancel flag,
 * trims the heap and resets the peak before the body, turns escaped errors into a note, then runs
 * verify. After the last round, the medians of the collected runs become each stage's and each
 * floor's seconds, and both are appended to the report.
 */
#include "stage_runner.h"

#include <QCoreApplication>

#include <exception>
#include <map>

#include "app/error.h"

namespace bench {

namespace {

// Counts every call of any pump made by countingPump, across all stages; runOnce takes the
// difference around one body.
int64_t gPumpCalls = 0;

// The floors timed so far in this repeatStages call, by stage and floor name,
// and the stage now being repeated.
std::map<std::pair<QString, QString>, FloorResult>* gFloorsNow = nullptr;
QString gStageNow;

// One repeat of one stage.
StageResult runOnce(const StagePlan& plan)
{
    StageResult s;
    // Cleared before each repeat, so a cancel raised in an earlier repeat does not stop this one
    // at once.
    brindle::gCancel = false;
    // Trimmed before the baseline is read, so memory that earlier work freed but the heap still
    // kept is not counted against this stage later.
    trimHeap();
    const int64_t before = residentBytes();
    resetPeak();
    const int64_t pumpsBefore = gPumpCalls;
    Stopwatch clock;
    try {
        s.completed = plan.body(s);
    } catch (const brindle::AppError& e) {
        s.completed = false;
        s.note = QStringLiteral("error %1: %2").arg(e.number).arg(e.description);
    } catch (const std::exception& e) {
        s.completed = false;
        s.note = QString::fromLocal8Bit(e.what());
    }
    s.seconds = clock.seconds();
    s.cpuSeconds = clock.cpuSeconds();
    s.pumps = gPumpCalls - pumpsBefore;
    s.peakBytes = peakBytes();
    // grownBytes includes memory the body freed but the heap kept; heldBytes, read after a second
    // trim, is nearer to what the stage still owns. Example: 100 MB before, 180 MB after the body,
    // 140 MB after the trim gives grown 80 MB and held 40 MB.
    s.grownBytes = residentBytes() - before;
    // What the stage holds, read before its check allocates anything.
    trimHeap();
    s.heldBytes = residentBytes() - before;
    // A body that returned false without setting a note gets this generic one.
    if (!s.completed && s.note.isEmpty())
        s.note = QStringLiteral("stopped early");
    // verify runs only for a completed body, untimed and after heldBytes is read, so its
    // allocations do not count; a non-empty answer marks the repeat as failed.
    if (s.completed && plan.verify) {
        const QString wrong = plan.verify();
        if (!wrong.isEmpty()) {
            s.completed = false;
            s.note = QStringLiteral("wrong result: ") + wrong;
        }
    }
    return s;
}

}  // namespace

brindle::EventPump countingPump()
{
    return [] {
        ++gPumpCalls;
        QCoreApplication::processEvents();
    };
}

int64_t pumpCount() { return gPumpCalls; }

// The pass is timed even when no floors callback is running; the timing is then dropped. Calls for
// the same stage and floor name append to one FloorResult, one run per repeat.
void timeFloor(const QString& floorName, const std::function<int64_t()>& pass, const QString& forStage)
{
    Stopwatch clock;
    const int64_t files = pass();
    const double seconds = clock.seconds();
    const double cpu = clock.cpuSeconds();
    if (!gFloorsNow)
        return;
    const QString stage = forStage.isEmpty() ? gStageNow : forStage;
    FloorResult& f = (*gFloorsNow)[{stage, floorName}];
    f.name = floorName;
    f.stage = stage;
    f.files = files;
    f.runs.push_back(seconds);
    f.cpuRuns.push_back(cpu);
}

void repeatStages(const std::vector<StagePlan>& stages, int repeats, const QString& tree,
                  const QString& scenario, RunReport& report)
{
    std::vector<StageResult> results(stages.size());
    std::map<std::pair<QString, QString>, FloorResult> floors;
    for (size_t i = 0; i < stages.size(); ++i) {
        StageResult& r = results[i];
        r.name = stages[i].name;
        r.tree = tree;
        r.scenario = scenario;
        r.floorName = stages[i].floorName;
        r.floorName2 = stages[i].floorName2;
        r.files = stages[i].files;
        r.available = true;
        r.completed = true;
    }
    std::vector<std::vector<double>> cpuRuns(stages.size());
    for (int rep = 0; rep < repeats; ++rep) {
        for (size_t i = 0; i < stages.size(); ++i) {
            const StagePlan& plan = stages[i];
            StageResult& r = results[i];
            if (!r.completed)
                continue;  // a stage that failed once is not timed again
            std::fprintf(stderr, "  %s (%s, %s) %d/%d...\n", qPrintable(plan.name), qPrintable(tree),
                         qPrintable(scenario), rep + 1, repeats);
            if (plan.floors) {
                // Set only around plan.floors, because the map it points at lives on this call's
                // stack and is gone once repeatStages returns.
                gFloorsNow = &floors;
                gStageNow = plan.name;
                plan.floors(plan);
                gFloorsNow = nullptr;
            }
            if (plan.prepare)
                plan.prepare();
            const StageResult once = runOnce(plan);
            r.runs.push_back(once.seconds);
            cpuRuns[i].push_back(once.cpuSeconds);
            r.pumps = once.pumps;
            // Peak memory is the largest over all repeats, while pumps keeps only the latest
            // repeat's count.
            r.peakBytes = std::max(r.peakBytes, once.peakBytes);
            if (rep == 0) {
                // What the stage causes when it first runs, on what the stages
                // before it left; later repeats replace their own results.
                r.heldBytes = once.heldBytes;
                r.grownBytes = once.grownBytes;
            }
            if (!once.completed) {
                r.completed = false;
                r.note = once.note;
            }
        }
    }
    for (size_t i = 0; i < stages.size(); ++i) {
        // The median covers the runs recorded so far; a stage that failed contributes its runs up
        // to and including the failing one.
        results[i].seconds = median(results[i].runs);
        results[i].cpuSeconds = median(cpuRuns[i]);
        report.stages.push_back(results[i]);
    }
    // The map is ordered by stage name, then floor name, so floors reach the report in that order
    // rather than in the order they were timed.
    for (auto& [key, f] : floors) {
        f.tree = tree;
        f.scenario = scenario;
        f.seconds = median(f.runs);
        f.cpuSeconds = median(f.cpuRuns);
        report.floors.push_back(f);
    }
}

// Only name, tree, scenario and the reason are set; runs stay empty.
StageResult unavailableStage(const QString& name, const QString& tree, const QString& scenario, const QString& why)
{
    StageResult s;
    s.name = name;
    s.tree = tree;
    s.scenario = scenario;
    s.note = why;
    return s;
}

}  // namespace bench
