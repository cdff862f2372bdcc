#include "engine_stages.h"

#include <QSet>

#include "bench_window.h"
#include "filelist/load_file_list.h"
#include "renaming/preview.h"
#include "report.h"
#include "stage_runner.h"

namespace bench {

using namespace brindle;

namespace {

// The two questions the load asks of the window: the temp tree is never a
// system folder, so a warning would be a fault, and is declined.
class BenchLoadWindow : public LoadWindow {
public:
    void setSourceText(const QString& text) override { sourceText = text; }
    bool allowSystemFolders(const QString&) override
    {
        warned = true;
        return false;
    }
    QString sourceText;
    bool warned = false;
};

int64_t nameTextBytes(const FileGrid& g)
{
    int64_t bytes = 0;
    for (int i = 0; i < g.recordCount(); ++i)
        bytes += g.record(i).sourceName.size() * int64_t(sizeof(QChar));
    return bytes;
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
    const QString t = QString::fromStdString(tree.label);
    const QString runMissing = QStringLiteral("the rename run and undo are not in the engine yet");
    BenchWindow w;
    CommandContext ctx = w.context();

    // Load: the folder text as typed (no trailing separator), empty masks,
    // subfolders on. Memory is read with the heap trimmed before, and after
    // both as it stands and trimmed.
    BenchLoadWindow loadWindow;
    LoadRequest request;
    request.sourceText = QString::fromStdString(tree.root);
    request.scan.subfolders = true;
    trimHeap();
    const int64_t rssBefore = residentBytes();
    StageResult load = timeStage(
        kLoad, t, kFloorScan, tree.files,
        [&](StageResult&) {
            return LoadFileList(*w.grid, request, loadWindow, ctx).outcome == LoadOutcome::ListReady;
        },
        [&]() -> QString {
            if (loadWindow.warned)
                return QStringLiteral("the temp folder was taken for a system folder");
            if (w.grid->recordCount() != tree.files || w.grid->displayRowCount() != tree.files)
                return QStringLiteral("%1 rows (%2 shown) for %3 files")
                    .arg(w.grid->recordCount())
                    .arg(w.grid->displayRowCount())
                    .arg(tree.files);
            return {};
        });
    const int64_t rows = w.grid->recordCount();
    if (load.completed && rows > 0) {
        const double names = double(nameTextBytes(*w.grid)) / double(rows);
        load.bytesPerRow = double(residentBytes() - rssBefore) / double(rows) - names;
        trimHeap();
        load.bytesPerRowTrimmed = double(residentBytes() - rssBefore) / double(rows) - names;
    }
    report.stages.push_back(load);
    if (options.stopAfter == "load")
        return;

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
    if (options.stopAfter == "preview")
        return;

    report.stages.push_back(unavailableStage(kRenameInPlace, t, runMissing));
    report.stages.push_back(unavailableStage(kUndoRename, t, runMissing));
    report.stages.push_back(unavailableStage(kCopyMirrored, t, runMissing));
    report.stages.push_back(unavailableStage(kUndoCopy, t, runMissing));
}

}  // namespace bench
