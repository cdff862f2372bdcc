#include "report.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace bench {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr int64_t kMillion = 1000000;

const StageResult* findStage(const RunReport& r, const QString& name, const QString& tree)
{
    for (const StageResult& s : r.stages)
        if (s.name == name && s.tree == tree)
            return &s;
    return nullptr;
}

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

void ratioTarget(RunReport& r, const QString& stage, const QString& floorName, double limit)
{
    for (const QString& tree : {QStringLiteral("flat"), QStringLiteral("spread")}) {
        Target t;
        t.text = QStringLiteral("%1 (%2) <= %3x %4 floor")
                     .arg(stage, tree, QString::number(limit, 'f', 1), floorName);
        const StageResult* s = findStage(r, stage, tree);
        const auto q = s ? r.ratio(*s) : std::nullopt;
        if (!s || !s->available) {
            t.verdict = QStringLiteral("n/a");
            t.detail = QStringLiteral("stage not available");
        } else if (!q) {
            t.verdict = QStringLiteral("MISS");
            t.detail = s->completed ? QStringLiteral("no floor") : QStringLiteral("did not complete");
        } else {
            t.verdict = *q <= limit ? QStringLiteral("PASS") : QStringLiteral("MISS");
            t.detail = QString::number(*q, 'f', 2) + QLatin1Char('x');
        }
        r.targets.push_back(t);
    }
}

}  // namespace

void evaluateTargets(RunReport& r)
{
    r.targets.clear();
    ratioTarget(r, kLoad, kFloorScan, 2.0);
    ratioTarget(r, kRenameInPlace, kFloorRename, 1.3);
    ratioTarget(r, kUndoRename, kFloorRenameBack, 1.3);
    ratioTarget(r, kPreviewSeven, kFloorScan, 1.0);
    for (const QString& tree : {QStringLiteral("flat"), QStringLiteral("spread")}) {
        Target t;
        t.text = QStringLiteral("memory after load (%1) <= 600 bytes/row beyond the names").arg(tree);
        const StageResult* s = findStage(r, kLoad, tree);
        if (!s || !s->available || !s->bytesPerRow) {
            t.verdict = QStringLiteral("n/a");
            t.detail = QStringLiteral("stage not available");
        } else {
            t.verdict = *s->bytesPerRow <= 600 ? QStringLiteral("PASS") : QStringLiteral("MISS");
            t.detail = QString::number(*s->bytesPerRow, 'f', 0) + QStringLiteral(" bytes/row");
        }
        r.targets.push_back(t);
    }
    Target big;
    big.text = QStringLiteral("--files 1000000 completes every stage");
    int missing = 0, failed = 0;
    for (const StageResult& s : r.stages) {
        if (!s.available)
            ++missing;
        else if (!s.completed)
            ++failed;
    }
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
    std::printf("\nBrindle benchmark: %lld files, flat and over %d folders, in %s\n\n",
                static_cast<long long>(r.files), r.folders, qPrintable(r.root));
    const char* head = "%-23s %-6s %8s %9s %8s %8s %-11s %6s %6s %6s %8s %9s\n";
    std::printf(head, "stage", "tree", "files", "seconds", "cpu s", "files/s", "floor", "ratio", "cpu", "pumps",
                "peak MiB", "bytes/row");
    for (const FloorResult& f : r.floors) {
        std::printf("%-23s %-6s %8lld %9.3f %8.3f %8s %-11s %6s %6s %6s %8s %9s\n",
                    qPrintable(QStringLiteral("floor: ") + f.name), qPrintable(f.tree),
                    static_cast<long long>(f.files), f.seconds, f.cpuSeconds, qPrintable(rate(f.files, f.seconds)),
                    "-", "-", "-", "-", "-", "-");
    }
    const auto times = [](std::optional<double> v) {
        return v ? QString::number(*v, 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
    };
    for (const StageResult& s : r.stages) {
        if (!s.available) {
            std::printf("%-23s %-6s %8s %9s  (%s)\n", qPrintable(s.name), qPrintable(s.tree), "-",
                        "not available", qPrintable(s.note));
            continue;
        }
        const QString bpr = s.bytesPerRow ? QString::number(*s.bytesPerRow, 'f', 0) : QStringLiteral("-");
        std::printf("%-23s %-6s %8lld %9.3f %8.3f %8s %-11s %6s %6s %6lld %8.1f %9s%s%s\n", qPrintable(s.name),
                    qPrintable(s.tree), static_cast<long long>(s.files), s.seconds, s.cpuSeconds,
                    qPrintable(rate(s.files, s.seconds)),
                    qPrintable(s.floorName.isEmpty() ? QStringLiteral("-") : s.floorName),
                    qPrintable(times(r.ratio(s))), qPrintable(times(r.cpuRatio(s))), static_cast<long long>(s.pumps),
                    s.peakBytes / kMiB, qPrintable(bpr), s.completed ? "" : "  DID NOT COMPLETE: ",
                    qPrintable(s.completed ? QString() : s.note));
    }
    if (!r.peakPerStage)
        std::printf("(peak memory could not be reset per stage: each figure is the peak so far)\n");
    std::printf("ratio: wall-clock seconds over the floor's (the targets' measure); cpu: the same in processor "
                "time\n");
    std::printf("\nTargets\n");
    for (const Target& t : r.targets)
        std::printf("  %-4s  %-62s %s\n", qPrintable(t.verdict), qPrintable(t.text), qPrintable(t.detail));
    std::fflush(stdout);
}

bool writeJson(const RunReport& r, const QString& path)
{
    QJsonObject root;
    root[QStringLiteral("files")] = static_cast<double>(r.files);
    root[QStringLiteral("folders")] = r.folders;
    root[QStringLiteral("peak_per_stage")] = r.peakPerStage;
    QJsonArray floors;
    for (const FloorResult& f : r.floors) {
        QJsonObject o;
        o[QStringLiteral("name")] = f.name;
        o[QStringLiteral("tree")] = f.tree;
        o[QStringLiteral("files")] = static_cast<double>(f.files);
        o[QStringLiteral("seconds")] = f.seconds;
        o[QStringLiteral("cpu_seconds")] = f.cpuSeconds;
        QJsonArray runs, cpuRuns;
        for (double v : f.runs)
            runs.append(v);
        for (double v : f.cpuRuns)
            cpuRuns.append(v);
        o[QStringLiteral("runs")] = runs;
        o[QStringLiteral("cpu_runs")] = cpuRuns;
        floors.append(o);
    }
    root[QStringLiteral("floors")] = floors;
    QJsonArray stages;
    for (const StageResult& s : r.stages) {
        QJsonObject o;
        o[QStringLiteral("name")] = s.name;
        o[QStringLiteral("tree")] = s.tree;
        o[QStringLiteral("available")] = s.available;
        if (!s.note.isEmpty())
            o[QStringLiteral("note")] = s.note;
        if (s.available) {
            o[QStringLiteral("completed")] = s.completed;
            o[QStringLiteral("files")] = static_cast<double>(s.files);
            o[QStringLiteral("seconds")] = s.seconds;
            o[QStringLiteral("cpu_seconds")] = s.cpuSeconds;
            o[QStringLiteral("files_per_second")] = s.seconds > 0 ? s.files / s.seconds : 0.0;
            o[QStringLiteral("pumps")] = static_cast<double>(s.pumps);
            o[QStringLiteral("peak_resident_bytes")] = static_cast<double>(s.peakBytes);
            if (!s.floorName.isEmpty())
                o[QStringLiteral("floor")] = s.floorName;
            if (const auto q = r.ratio(s))
                o[QStringLiteral("ratio")] = *q;
            if (const auto q = r.cpuRatio(s))
                o[QStringLiteral("cpu_ratio")] = *q;
            if (s.bytesPerRow)
                o[QStringLiteral("bytes_per_row")] = *s.bytesPerRow;
            if (s.bytesPerRowTrimmed)
                o[QStringLiteral("bytes_per_row_after_trim")] = *s.bytesPerRowTrimmed;
        }
        stages.append(o);
    }
    root[QStringLiteral("stages")] = stages;
    QJsonArray targets;
    for (const Target& t : r.targets) {
        QJsonObject o;
        o[QStringLiteral("target")] = t.text;
        o[QStringLiteral("verdict")] = t.verdict;
        o[QStringLiteral("detail")] = t.detail;
        targets.append(o);
    }
    root[QStringLiteral("targets")] = targets;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(QJsonDocument(root).toJson()) > 0;
}

bool readJson(RunReport& r, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    if (root.isEmpty())
        return false;
    r.peakPerStage = r.peakPerStage && root[QStringLiteral("peak_per_stage")].toBool(true);
    const auto numbers = [](const QJsonValue& v) {
        std::vector<double> out;
        for (const QJsonValue& x : v.toArray())
            out.push_back(x.toDouble());
        return out;
    };
    for (const QJsonValue& v : root[QStringLiteral("floors")].toArray()) {
        const QJsonObject o = v.toObject();
        FloorResult fl;
        fl.name = o[QStringLiteral("name")].toString();
        fl.tree = o[QStringLiteral("tree")].toString();
        fl.files = static_cast<int64_t>(o[QStringLiteral("files")].toDouble());
        fl.seconds = o[QStringLiteral("seconds")].toDouble();
        fl.cpuSeconds = o[QStringLiteral("cpu_seconds")].toDouble();
        fl.runs = numbers(o[QStringLiteral("runs")]);
        fl.cpuRuns = numbers(o[QStringLiteral("cpu_runs")]);
        r.floors.push_back(fl);
    }
    for (const QJsonValue& v : root[QStringLiteral("stages")].toArray()) {
        const QJsonObject o = v.toObject();
        StageResult s;
        s.name = o[QStringLiteral("name")].toString();
        s.tree = o[QStringLiteral("tree")].toString();
        s.available = o[QStringLiteral("available")].toBool();
        s.note = o[QStringLiteral("note")].toString();
        s.completed = o[QStringLiteral("completed")].toBool();
        s.files = static_cast<int64_t>(o[QStringLiteral("files")].toDouble());
        s.seconds = o[QStringLiteral("seconds")].toDouble();
        s.cpuSeconds = o[QStringLiteral("cpu_seconds")].toDouble();
        s.pumps = static_cast<int64_t>(o[QStringLiteral("pumps")].toDouble());
        s.peakBytes = static_cast<int64_t>(o[QStringLiteral("peak_resident_bytes")].toDouble());
        s.floorName = o[QStringLiteral("floor")].toString();
        if (o.contains(QStringLiteral("bytes_per_row")))
            s.bytesPerRow = o[QStringLiteral("bytes_per_row")].toDouble();
        if (o.contains(QStringLiteral("bytes_per_row_after_trim")))
            s.bytesPerRowTrimmed = o[QStringLiteral("bytes_per_row_after_trim")].toDouble();
        r.stages.push_back(s);
    }
    return true;
}

}  // namespace bench
