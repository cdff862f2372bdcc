#include "engine_stages.h"

#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "bench_window.h"
#include "renaming/preview.h"
#include "report.h"
#include "stage_runner.h"

namespace bench {

using namespace brindle;

namespace {

// Until the engine's load command is in, the grid is filled by a plain walk
// before any clock runs, so the later stages have rows to work on.
void fillWithoutEngine(FileGrid& grid, const std::string& dir, const QString& folderName)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    const QString path = QString::fromStdString(dir) + QLatin1Char('/');
    while (dirent* e = readdir(d)) {
        struct stat st {};
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString name = QString::fromUtf8(e->d_name);
        if (S_ISDIR(st.st_mode)) {
            fillWithoutEngine(grid, dir + "/" + e->d_name, name);
            continue;
        }
        struct tm t {};
        localtime_r(&st.st_mtim.tv_sec, &t);
        grid.AddRecord(folderName, path, name,
                       LocalStamp::fromParts(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                                             t.tm_sec),
                       double(st.st_size), QStringLiteral("File"));
    }
    closedir(d);
}

QString checkDefaultPreview(const FileGrid& g)
{
    for (int i = 0; i < g.recordCount(); ++i)
        if (g.record(i).newName != g.record(i).sourceName)
            return QStringLiteral("%1 became %2").arg(g.record(i).sourceName, g.record(i).newName);
    return {};
}

// Every row has a new name, and no two rows of one folder share one.
QString checkSevenItemPreview(const FileGrid& g)
{
    QSet<QString> seen;
    seen.reserve(g.recordCount());
    for (int i = 0; i < g.recordCount(); ++i) {
        const FileRow& r = g.record(i);
        if (r.newName.isEmpty())
            return QStringLiteral("%1 has no new name").arg(r.sourceName);
        if (r.newName == r.sourceName)
            return QStringLiteral("%1 kept its name").arg(r.sourceName);
        const QString key = r.path + r.newName;
        if (seen.contains(key))
            return QStringLiteral("two rows named %1").arg(key);
        seen.insert(key);
    }
    return {};
}

}  // namespace

void runEngineStages(const Tree& tree, const EngineOptions& options, RunReport& report)
{
    (void)options;
    const QString t = QString::fromStdString(tree.label);
    const QString runMissing = QStringLiteral("the rename run and undo are not in the engine yet");
    BenchWindow w;
    CommandContext ctx = w.context();

    report.stages.push_back(
        unavailableStage(kLoad, t, QStringLiteral("the folder scan and load command are not in the engine yet; "
                                                  "rows filled by a plain walk for the later stages")));
    fillWithoutEngine(*w.grid, tree.root, QString::fromStdString(tree.root).section(QLatin1Char('/'), -1));
    w.grid->redisplay();
    const int64_t rows = w.grid->recordCount();
    if (rows != tree.files)
        std::fprintf(stderr, "  warning: %lld rows for %lld files\n", static_cast<long long>(rows),
                     static_cast<long long>(tree.files));

    w.pattern = defaultPattern();
    report.stages.push_back(timeStage(
        kPreviewDefault, t, kFloorScan, rows,
        [&](StageResult&) { return runPreviewCommand(*w.grid, w.pattern, ctx) == PreviewOutcome::Completed; },
        [&] { return checkDefaultPreview(*w.grid); }));

    report.stages.push_back(timeStage(kGroupByPath, t, QString(), rows, [&](StageResult&) {
        w.grid->setGrouping(GroupBy::Path);
        return true;
    }));

    w.pattern = sevenItemPattern();
    report.stages.push_back(timeStage(
        kPreviewSeven, t, kFloorScan, rows,
        [&](StageResult&) { return runPreviewCommand(*w.grid, w.pattern, ctx) == PreviewOutcome::Completed; },
        [&] { return checkSevenItemPreview(*w.grid); }));

    report.stages.push_back(unavailableStage(kRenameInPlace, t, runMissing));
    report.stages.push_back(unavailableStage(kUndoRename, t, runMissing));
    report.stages.push_back(unavailableStage(kCopyMirrored, t, runMissing));
    report.stages.push_back(unavailableStage(kUndoCopy, t, runMissing));
}

}  // namespace bench
