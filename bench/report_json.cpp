// The run's results as JSON: written by each tree's process, read back and
// merged by the parent, and written once more for the user with --json.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "report.h"

namespace bench {

namespace {

// Turns a list of timings into a JSON array, keeping order; an empty vector gives an empty array,
// which the reader below turns back into an empty vector.
QJsonArray numbers(const std::vector<double>& v)
{
    QJsonArray a;
    for (double x : v)
        a.append(x);
    return a;
}

// Reads an array written by the overload above; a missing key or a value that is not an array
// gives an empty vector, and an element that is not a number becomes 0.
std::vector<double> numbers(const QJsonValue& v)
{
    std::vector<double> out;
    for (const QJsonValue& x : v.toArray())
        out.push_back(x.toDouble());
    return out;
}

// JSON numbers are doubles, so counts and byte sizes are written as doubles and truncated toward
// zero here; integers up to 2^53 come back exactly, and a missing key reads as 0.
int64_t whole(const QJsonValue& v) { return static_cast<int64_t>(v.toDouble()); }

}  // namespace

// Writes the report as one indented JSON object: run settings first, then arrays of floors,
// stages, jobs and targets in report order. Returns false when the file cannot be opened or the
// write returns zero or less.
bool writeJson(const RunReport& r, const QString& path)
{
    QJsonObject root;
    // Cast to double so readers see a plain JSON number; the other 64-bit counts below are written
    // the same way.
    root[QStringLiteral("files")] = static_cast<double>(r.files);
    root[QStringLiteral("folders")] = r.folders;
    root[QStringLiteral("repeats")] = r.repeats;
    root[QStringLiteral("peak_per_stage")] = r.peakPerStage;
    // Written only when set, and readJson replaces its value only when the key is present, so
    // merging several files keeps a reason that any one of them carried.
    if (!r.peerSkipped.isEmpty())
        root[QStringLiteral("peer_skipped")] = r.peerSkipped;
    QJsonArray floors;
    for (const FloorResult& f : r.floors) {
        // Each floor keeps its per-repeat wall and CPU times besides the medians, so a reader can
        // see the spread, not just the middle value.
        floors.append(QJsonObject{{QStringLiteral("name"), f.name},
                                  {QStringLiteral("tree"), f.tree},
                                  {QStringLiteral("scenario"), f.scenario},
                                  {QStringLiteral("stage"), f.stage},
                                  {QStringLiteral("files"), static_cast<double>(f.files)},
                                  {QStringLiteral("seconds"), f.seconds},
                                  {QStringLiteral("cpu_seconds"), f.cpuSeconds},
                                  {QStringLiteral("runs"), numbers(f.runs)},
                                  {QStringLiteral("cpu_runs"), numbers(f.cpuRuns)}});
    }
    root[QStringLiteral("floors")] = floors;
    QJsonArray stages;
    for (const StageResult& s : r.stages) {
        QJsonObject o{{QStringLiteral("name"), s.name},
                      {QStringLiteral("tree"), s.tree},
                      {QStringLiteral("scenario"), s.scenario},
                      {QStringLiteral("available"), s.available},
                      {QStringLiteral("completed"), s.completed},
                      {QStringLiteral("note"), s.note},
                      {QStringLiteral("files"), static_cast<double>(s.files)},
                      {QStringLiteral("seconds"), s.seconds},
                      {QStringLiteral("cpu_seconds"), s.cpuSeconds},
                      {QStringLiteral("runs"), numbers(s.runs)},
                      {QStringLiteral("pumps"), static_cast<double>(s.pumps)},
                      {QStringLiteral("peak_resident_bytes"), static_cast<double>(s.peakBytes)},
                      {QStringLiteral("grown_bytes"), static_cast<double>(s.grownBytes)},
                      {QStringLiteral("held_bytes"), static_cast<double>(s.heldBytes)},
                      {QStringLiteral("floor"), s.floorName},
                      {QStringLiteral("floor2"), s.floorName2}};
        // Both ratios come from the report at write time and are left out when it gives none;
        // readJson ignores these keys, so after a merge they come only from ratio and ratio2 on
        // the merged report.
        if (const auto q = r.ratio(s))
            o[QStringLiteral("ratio")] = *q;
        if (const auto q = r.ratio2(s))
            o[QStringLiteral("ratio2")] = *q;
        // Each bytes-per-row figure is optional: its key appears only when it holds a value, so a
        // reader can tell a missing figure from a measured zero.
        if (s.bytesPerRow)
            o[QStringLiteral("bytes_per_row")] = *s.bytesPerRow;
        if (s.bytesPerRowTrimmed)
            o[QStringLiteral("bytes_per_row_after_trim")] = *s.bytesPerRowTrimmed;
        if (s.bytesPerRowWithNames)
            o[QStringLiteral("bytes_per_row_with_names")] = *s.bytesPerRowWithNames;
        stages.append(o);
    }
    root[QStringLiteral("stages")] = stages;
    QJsonArray jobs;
    for (const JobResult& j : r.jobs) {
        QJsonArray steps;
        for (const double s : j.windowSteps)
            steps.append(s);
        // Every key written for a job is read back by readJson under the same name, so renaming
        // one here needs the same change there.
        jobs.append(QJsonObject{{QStringLiteral("job"), j.job},
                                {QStringLiteral("files"), static_cast<double>(j.files)},
                                {QStringLiteral("changed"), static_cast<double>(j.changed)},
                                {QStringLiteral("brindle_seconds"), j.brindleSeconds},
                                {QStringLiteral("brindle_completed"), j.brindleCompleted},
                                {QStringLiteral("brindle_note"), j.brindleNote},
                                {QStringLiteral("peer_ran"), j.peerRan},
                                {QStringLiteral("peer_seconds"), j.peerSeconds},
                                {QStringLiteral("peer_completed"), j.peerCompleted},
                                {QStringLiteral("peer_note"), j.peerNote},
                                {QStringLiteral("window_seconds"), j.windowSeconds},
                                {QStringLiteral("window_completed"), j.windowCompleted},
                                {QStringLiteral("window_note"), j.windowNote},
                                {QStringLiteral("window_steps"), steps},
                                {QStringLiteral("mmv_ran"), j.mmvRan},
                                {QStringLiteral("mmv_seconds"), j.mmvSeconds},
                                {QStringLiteral("mmv_completed"), j.mmvCompleted},
                                {QStringLiteral("mmv_note"), j.mmvNote}});
    }
    root[QStringLiteral("jobs")] = jobs;
    QJsonArray targets;
    // Targets are written for the user but never read back: readJson leaves report.targets as they
    // are, and evaluateTargets fills them from the floors and stages.
    for (const Target& t : r.targets)
        targets.append(QJsonObject{{QStringLiteral("target"), t.text},
                                   {QStringLiteral("verdict"), t.verdict},
                                   {QStringLiteral("detail"), t.detail}});
    root[QStringLiteral("targets")] = targets;
    QFile f(path);
    // Truncate makes a shorter report replace a longer earlier file completely instead of leaving
    // its tail behind.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(QJsonDocument(root).toJson()) > 0;
}

// Appends rather than replaces: floors, stages and jobs from the file are pushed onto the report's
// vectors, so calling it once per file merges the runs. files, folders and repeats are not read.
// Returns false when the file cannot be opened or holds no non-empty JSON object.
bool readJson(RunReport& r, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A parse error or a top-level array gives an empty object, which the check below rejects.
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    if (root.isEmpty())
        return false;
    // Combined by AND: the flag stays true only while the report's own value and every file read
    // so far say true; a file without the key counts as true.
    r.peakPerStage = r.peakPerStage && root[QStringLiteral("peak_per_stage")].toBool(true);
    if (root.contains(QStringLiteral("peer_skipped")))
        r.peerSkipped = root[QStringLiteral("peer_skipped")].toString();
    // A missing "floors" key gives an empty array and adds nothing; a missing field inside an
    // entry reads as an empty string or 0.
    for (const QJsonValue& v : root[QStringLiteral("floors")].toArray()) {
        const QJsonObject o = v.toObject();
        FloorResult fl;
        fl.name = o[QStringLiteral("name")].toString();
        fl.tree = o[QStringLiteral("tree")].toString();
        fl.scenario = o[QStringLiteral("scenario")].toString();
        fl.stage = o[QStringLiteral("stage")].toString();
        fl.files = whole(o[QStringLiteral("files")]);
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
        s.scenario = o[QStringLiteral("scenario")].toString();
        // Missing flags read as false, so such a stage counts as unavailable and not completed
        // rather than as a success.
        s.available = o[QStringLiteral("available")].toBool();
        s.completed = o[QStringLiteral("completed")].toBool();
        s.note = o[QStringLiteral("note")].toString();
        s.files = whole(o[QStringLiteral("files")]);
        s.seconds = o[QStringLiteral("seconds")].toDouble();
        s.cpuSeconds = o[QStringLiteral("cpu_seconds")].toDouble();
        s.runs = numbers(o[QStringLiteral("runs")]);
        s.pumps = whole(o[QStringLiteral("pumps")]);
        s.peakBytes = whole(o[QStringLiteral("peak_resident_bytes")]);
        s.grownBytes = whole(o[QStringLiteral("grown_bytes")]);
        s.heldBytes = whole(o[QStringLiteral("held_bytes")]);
        s.floorName = o[QStringLiteral("floor")].toString();
        s.floorName2 = o[QStringLiteral("floor2")].toString();
        if (o.contains(QStringLiteral("bytes_per_row")))
            s.bytesPerRow = o[QStringLiteral("bytes_per_row")].toDouble();
        if (o.contains(QStringLiteral("bytes_per_row_after_trim")))
            s.bytesPerRowTrimmed = o[QStringLiteral("bytes_per_row_after_trim")].toDouble();
        if (o.contains(QStringLiteral("bytes_per_row_with_names")))
            s.bytesPerRowWithNames = o[QStringLiteral("bytes_per_row_with_names")].toDouble();
        r.stages.push_back(s);
    }
    for (const QJsonValue& v : root[QStringLiteral("jobs")].toArray()) {
        const QJsonObject o = v.toObject();
        JobResult j;
        j.job = o[QStringLiteral("job")].toString();
        j.files = whole(o[QStringLiteral("files")]);
        j.changed = whole(o[QStringLiteral("changed")]);
        j.brindleSeconds = o[QStringLiteral("brindle_seconds")].toDouble();
        j.brindleCompleted = o[QStringLiteral("brindle_completed")].toBool();
        j.brindleNote = o[QStringLiteral("brindle_note")].toString();
        j.peerRan = o[QStringLiteral("peer_ran")].toBool();
        j.peerSeconds = o[QStringLiteral("peer_seconds")].toDouble();
        j.peerCompleted = o[QStringLiteral("peer_completed")].toBool();
        j.peerNote = o[QStringLiteral("peer_note")].toString();
        j.windowSeconds = o[QStringLiteral("window_seconds")].toDouble();
        j.windowCompleted = o[QStringLiteral("window_completed")].toBool();
        j.windowNote = o[QStringLiteral("window_note")].toString();
        // Steps are appended in file order, so their positions match those of the run that wrote
        // them.
        for (const QJsonValue s : o[QStringLiteral("window_steps")].toArray())
            j.windowSteps.push_back(s.toDouble());
        j.mmvRan = o[QStringLiteral("mmv_ran")].toBool();
        j.mmvSeconds = o[QStringLiteral("mmv_seconds")].toDouble();
        j.mmvCompleted = o[QStringLiteral("mmv_completed")].toBool();
        j.mmvNote = o[QStringLiteral("mmv_note")].toString();
        r.jobs.push_back(j);
    }
    // True once the file parsed into a non-empty object, even if it held no floors, stages or
    // jobs.
    return true;
}

}  // namespace bench
