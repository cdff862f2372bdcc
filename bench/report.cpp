/*
 * Turns a run's report into pass/miss targets and prints it as tables. evaluateTargets rebuilds
 * r.targets from five sources: the jobs, stage ratios over their floors, view-over-engine time
 * ratios, memory per row after load, and a completeness check for million-file runs. printTable
 * then prints stages, floors, jobs and those targets in that order, so targets must be evaluated
 * first to appear.
 */
#include "report.h"


#include <QStringList>

#include <cstdio>

namespace bench {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr int64_t kMillion = 1000000;

// Files per second, scaled: 1,500,000 files in 2 s gives 750000, printed "750.0k". Zero or
// negative time prints "-".
QString rate(double files, double seconds)
{
    if (seconds <= 0)
        return QStringLiteral("-");
    const double v = files / seconds;
    if (v >= 1e6)
        return QString::number(v / 1e6, 'f', 2) + QLatin1Char('M');
    if (v >= 1e3)
        return QString::number(v / 1e3, 'f', 1) + QLatin1Char('k');
    return QString::number(v, 'f', 0);
}

// Every per-tree target is produced once for each of these trees, in this order.
const QStringList kTrees = {QStringLiteral("flat"), QStringLiteral("spread")};

QString times(std::optional<double> v)
{
    return v ? QString::number(*v, 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
}

// A missing value takes its verdict from the reason: text starting "n/a" gives n/a, anything else
// gives MISS, and the reason becomes the detail. A present value passes when it is at most the
// limit. Ratios print with two decimals and other units with none, so 312.4 with " bytes/row"
// prints "312 bytes/row".
Target verdict(const QString& text, std::optional<double> value, double limit, const QString& missing,
               const QString& unit = QStringLiteral("x"))
{
    Target t;
    t.text = text;
    if (!value) {
        t.verdict = missing.startsWith(QLatin1String("n/a")) ? QStringLiteral("n/a") : QStringLiteral("MISS");
        t.detail = missing;
    } else {
        t.verdict = *value <= limit ? QStringLiteral("PASS") : QStringLiteral("MISS");
        t.detail = QString::number(*value, 'f', unit == QLatin1String("x") ? 2 : 0) + unit;
    }
    return t;
}

// Why a stage has no figure: "n/a ..." when it did not run, else a miss.
QString whyNot(const StageResult* s)
{
    if (!s || !s->available)
        return QStringLiteral("n/a (stage not run)");
    // An available stage that completed but still has no figure is reported as having no floor.
    return s->completed ? QStringLiteral("no floor") : QStringLiteral("did not complete");
}

// For each tree, compares the stage's wall-clock time with its first floor, or with its second
// when second is set. The floor's name goes into the text even when empty.
void ratioTarget(RunReport& r, const QString& stage, const QString& scenario, bool second, double limit)
{
    for (const QString& tree : kTrees) {
        const StageResult* s = r.stage(stage, tree, scenario);
        const QString floorName = s ? (second ? s->floorName2 : s->floorName) : QString();
        const QString text = QStringLiteral("%1 (%2, %3) <= %4x %5 floor")
                                 .arg(stage, tree, scenario, QString::number(limit, 'f', 1), floorName);
        r.targets.push_back(verdict(text, s ? (second ? r.ratio2(*s) : r.ratio(*s)) : std::nullopt, limit, whyNot(s)));
    }
}

void viewTarget(RunReport& r, const QString& stage, double limit)
{
    for (const QString& tree : kTrees) {
        const StageResult* with = r.stage(stage, tree, kScenarioView);
        const StageResult* without = r.stage(stage, tree, kScenarioEngine);
        std::optional<double> q;
        if (with && without && with->completed && without->completed && without->seconds > 0)
            q = with->seconds / without->seconds;
        const QString text =
            QStringLiteral("%1 (%2) with the view <= %3x without").arg(stage, tree, QString::number(limit, 'f', 1));
        // The reason follows the first problem found: a missing view stage, then a missing engine
        // stage, then the view stage if it did not complete, else the engine one.
        r.targets.push_back(verdict(text, q, limit, whyNot(!with ? with : (!without ? without : (with->completed ? without : with)))));
    }
}

}  // namespace

void evaluateTargets(RunReport& r)
{
    r.targets.clear();
    for (const JobResult& j : r.jobs) {
        std::optional<double> q;
        // The reasons are checked in order. The peer-skipped reason stands only when every
        // job-side check passes but the peer did not run or recorded no time. The ratio uses the
        // window time, not brindleSeconds.
        QString why = QStringLiteral("n/a (peer skipped: %1)").arg(r.peerSkipped);
        if (!j.brindleCompleted)
            why = QStringLiteral("Brindle's job did not complete");
        else if (j.peerRan && !j.peerCompleted)
            why = QStringLiteral("n/a (the peer's job did not complete)");
        else if (!j.windowCompleted)
            why = QStringLiteral("the job in the window did not complete: ") + j.windowNote;
        else if (j.peerRan && j.peerSeconds > 0)
            q = j.windowSeconds / j.peerSeconds;
        Target t = verdict(
            QStringLiteral("whole job \"%1\" from process start, real window <= 1.0x file-rename (aim 0.8x)").arg(j.job),
            q, 1.0, why);
        // Example: 9 s in the window against 10 s for the peer gives 0.90x, a PASS noted as short
        // of the 0.8x aim.
        if (q && *q > 0.8 && *q <= 1.0)
            t.detail += QStringLiteral(" (aim 0.8x not yet)");
        r.targets.push_back(t);
    }
    // Rename and undo are held to their second floor; preview, sort and load are held to their
    // first.
    ratioTarget(r, kRenameInPlace, kScenarioView, true, 1.3);
    ratioTarget(r, kUndoRename, kScenarioView, true, 1.3);
    ratioTarget(r, kPreviewSeven, kScenarioView, false, 0.3);
    ratioTarget(r, kSortByName, kScenarioView, false, 0.1);
    ratioTarget(r, kLoad, kScenarioView, false, 2.0);
    for (const QString& stage : {kPreviewDefault, kPreviewSeven, kCheckMarks, kRenameInPlace, kUndoRename})
        viewTarget(r, stage, 1.2);
    for (const QString& tree : kTrees) {
        const StageResult* s = r.stage(kLoad, tree, kScenarioView);
        r.targets.push_back(verdict(
            QStringLiteral("memory after load (%1, view) <= 400 bytes/row beyond the names").arg(tree),
            s && s->completed ? s->bytesPerRow : std::nullopt, 400, whyNot(s), QStringLiteral(" bytes/row")));
    }
    Target big;
    big.text = QStringLiteral("--files 1000000 completes every stage");
    // A stage that is not available counts as missing; one that is available but incomplete counts
    // as failed.
    int missing = 0, failed = 0;
    for (const StageResult& s : r.stages) {
        if (!s.available)
            ++missing;
        else if (!s.completed)
            ++failed;
    }
    // Under a million files the target is n/a whatever the stages did. With any stage unavailable
    // it is also n/a; otherwise it passes only when no stage failed.
    if (r.files < kMillion) {
        big.verdict = QStringLiteral("n/a");
        big.detail = QStringLiteral("this run has %1 files").arg(r.files);
    } else if (missing > 0) {
        big.verdict = QStringLiteral("n/a");
        big.detail = QStringLiteral("%1 stages not available").arg(missing);
    } else {
        big.verdict = failed == 0 ? QStringLiteral("PASS") : QStringLiteral("MISS");
        big.detail = QStringLiteral("%1 of %2 stages completed").arg(r.stages.size() - size_t(failed)).arg(r.stages.size());
    }
    r.targets.push_back(big);
}

void printTable(const RunReport& r)
{
    std::printf("\nBrindle benchmark: %lld files, flat and over %d folders, in %s; every figure the median of %d "
                "runs\n",
                static_cast<long long>(r.files), r.folders, qPrintable(r.root), r.repeats);
    std::printf("scenarios: engine = no view; view = the grid view attached and shown (1200x700, offscreen), "
                "the list sorted by name\n\n");
    const char* head = "%-24s %-6s %-6s %8s %8s %8s %-16s %7s %7s %6s %8s %8s %11s\n";
    std::printf(head, "stage", "tree", "scen.", "seconds", "cpu s", "files/s", "floors", "ratio", "ratio2", "pumps",
                "peak MiB", "held MiB", "bytes/row");
    // bytes/row: the load's growth per row beyond the names' text / with it.
    for (const StageResult& s : r.stages) {
        // Stages that did not run print only name, tree, scenario and their note.
        if (!s.available) {
            std::printf("%-24s %-6s %-6s %8s  (%s)\n", qPrintable(s.name), qPrintable(s.tree),
                        qPrintable(s.scenario), "-", qPrintable(s.note));
            continue;
        }
        QString floors = s.floorName.isEmpty() ? QStringLiteral("-") : s.floorName;
        if (!s.floorName2.isEmpty())
            floors += s.floorName2 == kFloorStatusRename ? QStringLiteral(" / st+rn") : QStringLiteral(" / par");
        QString bpr = s.bytesPerRow ? QString::number(*s.bytesPerRow, 'f', 0) : QStringLiteral("-");
        if (s.bytesPerRowWithNames)
            bpr += QLatin1Char('/') + QString::number(*s.bytesPerRowWithNames, 'f', 0);
        // Incomplete stages still print their figures, followed by the note.
        std::printf("%-24s %-6s %-6s %8.3f %8.3f %8s %-16s %7s %7s %6lld %8.1f %8.1f %11s%s%s\n", qPrintable(s.name),
                    qPrintable(s.tree), qPrintable(s.scenario), s.seconds, s.cpuSeconds,
                    qPrintable(rate(s.files, s.seconds)), qPrintable(floors), qPrintable(times(r.ratio(s))),
                    qPrintable(times(r.ratio2(s))), static_cast<long long>(s.pumps), s.peakBytes / kMiB,
                    s.heldBytes / kMiB, qPrintable(bpr), s.completed ? "" : "  DID NOT COMPLETE: ",
                    qPrintable(s.completed ? QString() : s.note));
    }
    std::printf("\nFloors (plain system-call loops, each run right before a repeat of its stage)\n");
    std::printf("%-18s %-6s %-6s %-24s %8s %8s %8s\n", "floor", "tree", "scen.", "for stage", "files", "seconds",
                "files/s");
    for (const FloorResult& f : r.floors)
        std::printf("%-18s %-6s %-6s %-24s %8lld %8.3f %8s\n", qPrintable(f.name), qPrintable(f.tree),
                    qPrintable(f.scenario), qPrintable(f.stage), static_cast<long long>(f.files), f.seconds,
                    qPrintable(rate(f.files, f.seconds)));
    if (!r.peakPerStage)
        std::printf("(peak memory could not be reset per stage: each figure is the peak so far)\n");
    std::printf("ratio: wall-clock seconds over the first floor's (the targets' measure); ratio2: over the "
                "\"status + rename\" floor (st+rn) or the parallel scan floor (par)\nbytes/row: the load's growth per row without / with the names' text\nheld MiB: resident growth the stage left, heap trimmed before "
                "and after, its check excluded\n");
    std::printf("\nWhole jobs on a fresh copy of the flat tree (Brindle: load, sort where needed, preview, rename, "
                "the view attached)\n");
    if (!r.peerSkipped.isEmpty())
        std::printf("  peer skipped: %s\n", qPrintable(r.peerSkipped));
    for (const JobResult& j : r.jobs) {
        const QString peer = !j.peerRan ? QStringLiteral("-")
                             : j.peerCompleted ? QString::number(j.peerSeconds, 'f', 3) + QStringLiteral(" s")
                                               : QStringLiteral("failed: ") + j.peerNote;
        // This ratio uses brindleSeconds, the in-process job; the window line below uses the
        // window time.
        const QString ratio = j.peerRan && j.peerCompleted && j.brindleCompleted && j.peerSeconds > 0
                                  ? times(j.brindleSeconds / j.peerSeconds)
                                  : QStringLiteral("-");
        std::printf("  %-40s %lld files, %lld change: Brindle %s, file-rename %s, ratio %s\n", qPrintable(j.job),
                    static_cast<long long>(j.files), static_cast<long long>(j.changed),
                    qPrintable(j.brindleCompleted ? QString::number(j.brindleSeconds, 'f', 3) + QStringLiteral(" s")
                                                  : QStringLiteral("DID NOT COMPLETE: ") + j.brindleNote),
                    qPrintable(peer), qPrintable(ratio));
        const QString window = j.windowCompleted ? QString::number(j.windowSeconds, 'f', 3) + QStringLiteral(" s")
                                                 : QStringLiteral("DID NOT COMPLETE: ") + j.windowNote;
        const QString windowRatio = j.windowCompleted && j.peerRan && j.peerCompleted && j.peerSeconds > 0
                                        ? times(j.windowSeconds / j.peerSeconds)
                                        : QStringLiteral("-");
        std::printf("  %-40s as a user meets it (process start to renamed, the real window): %s, ratio %s\n", "",
                    qPrintable(window), qPrintable(windowRatio));
        // The steps line prints only when exactly five steps were recorded.
        if (j.windowCompleted && j.windowSteps.size() == 5)
            std::printf("  %-40s its steps: start %.3f s, load %.3f s, sort %.3f s, preview %.3f s, rename %.3f s\n",
                        "", j.windowSteps[0], j.windowSteps[1], j.windowSteps[2], j.windowSteps[3],
                        j.windowSteps[4]);
        // mmv's time prints alone when it completed. Otherwise its note prints, preceded by its
        // time if it ran.
        if (j.mmvRan && j.mmvCompleted)
            std::printf("  %-40s mmv %.3f s\n", "", j.mmvSeconds);
        else if (!j.mmvNote.isEmpty())
            std::printf("  %-40s mmv %s%s\n", "", j.mmvRan ? qPrintable(QString::number(j.mmvSeconds, 'f', 3) + QStringLiteral(" s, ")) : "",
                        qPrintable(j.mmvNote));
    }
    std::printf("\nTargets\n");
    for (const Target& t : r.targets)
        std::printf("  %-4s  %-72s %s\n", qPrintable(t.verdict), qPrintable(t.text), qPrintable(t.detail));
    std::fflush(stdout);
}

}  // namespace bench
