#include "engine_stages.h"

#include <QStringList>

#include "app/error.h"
#include "app/prompts.h"
#include "bench_window.h"
#include "checks.h"
#include "filelist/load_file_list.h"
#include "floors.h"
#include "renaming/preview.h"
#include "renaming/rename_run.h"
#include "renaming/undo.h"
#include "report.h"
#include "stage_runner.h"

namespace bench {

using namespace brindle;

namespace {

// What the load shows and asks the user: the temp tree is never a system
// folder, so a warning would be a fault, and is declined.
class BenchLoadInteraction : public LoadInteraction {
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

// Message boxes and error reports are answered and kept, so that a stage that
// ended in a message or an error is seen as such.
class BenchPrompts : public Prompts {
public:
    MsgAnswer message(const QString& text, MsgIcon, MsgButtons) override
    {
        messages << text;
        return MsgAnswer::Ok;
    }
    QStringList messages;
};

// What a run stage left to say: "" when it went through cleanly.
QString runTrouble(CommandOutcome outcome, const RunSession& session, const BenchPrompts& prompts,
                   const QStringList& errors, const QStringList& reports)
{
    QStringList trouble;
    if (!errors.isEmpty())
        trouble << QStringLiteral("error reported: ") + errors.first().section(QLatin1Char('\n'), 0, 2);
    if (!prompts.messages.isEmpty())
        trouble << QStringLiteral("message: ") + prompts.messages.join(QStringLiteral(" / "));
    if (!session.failures.empty())
        trouble << QStringLiteral("%1 rows failed").arg(session.failures.size());
    if (!reports.isEmpty())
        trouble << QStringLiteral("report shown: ") + reports.join(QStringLiteral(" / "));
    if (trouble.isEmpty() && outcome != CommandOutcome::Completed)
        trouble << QStringLiteral("ended %1").arg(outcome == CommandOutcome::Cancelled ? "cancelled" : "failed");
    return trouble.join(QStringLiteral("; "));
}

}  // namespace

void runEngineStages(const Tree& tree, const EngineOptions& options, RunReport& report)
{
    const QString t = QString::fromStdString(tree.label);
    BenchWindow w;
    const CommandProgress progress = w.progress();
    BenchPrompts prompts;
    setPrompts(&prompts);
    QStringList errors;
    setErrorSink([&errors](const QString& text) { errors << text; });

    // Load: the folder text as typed (no trailing separator), empty masks,
    // subfolders on. Memory is read with the heap trimmed before, and after
    // both as it stands and trimmed.
    if (options.beforeLoad)
        options.beforeLoad();
    BenchLoadInteraction loadInteraction;
    LoadRequest request;
    request.sourceText = QString::fromStdString(tree.root);
    request.scan.subfolders = true;
    trimHeap();
    const int64_t rssBefore = residentBytes();
    StageResult load = timeStage(
        kLoad, t, kFloorScan, tree.files,
        [&](StageResult&) {
            const std::optional<QString> folder = prepareLoad(request, loadInteraction);
            return folder && loadFolder(*w.grid, *folder, request.scan, progress).outcome == CommandOutcome::Completed;
        },
        [&]() -> QString {
            if (loadInteraction.warned)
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

    RunSession session;
    const auto preview = [&](StageResult&) {
        const bool done = previewCanStart(*w.grid, w.pattern) &&
                          previewNewNames(*w.grid, w.pattern, progress) == CommandOutcome::Completed;
        if (done)
            session.prepare(w.grid->recordCount());  // as the window does after a completed preview
        return done;
    };
    w.pattern = defaultPattern();
    report.stages.push_back(timeStage(kPreviewDefault, t, kFloorScan, rows, preview,
                                      [&] { return checkDefaultPreview(*w.grid); }));

    report.stages.push_back(timeStage(kGroupByPath, t, QString(), rows, [&](StageResult&) {
        w.grid->setGrouping(GroupBy::Path);
        return true;
    }));

    w.pattern = sevenItemPattern();
    report.stages.push_back(timeStage(kPreviewSeven, t, kFloorScan, rows, preview,
                                      [&] { return checkSevenItemPreview(*w.grid); }));
    if (options.stopAfter == "preview")
        return;

    // The run stages: each through the button's command, with the window's
    // reports recorded instead of shown. A stage that leaves a failure, a
    // message or an error did not complete.
    QStringList reports;
    const ShowReport showReport = [&reports](ReportKind, const QString& caption) { reports << caption; };
    enum class RunKind { Rename, Undo };
    const auto run = [&](const RunOptions& ro, RunKind kind) {
        return [&, ro, kind](StageResult& s) {
            prompts.messages.clear();
            errors.clear();
            reports.clear();
            CommandOutcome outcome = CommandOutcome::Failed;
            eventGuard("bench.run", [&] {
                if (kind == RunKind::Rename) {
                    if (!renameCanStart(*w.grid, ro))
                        return;
                    outcome = renameCheckedFiles(*w.grid, ro, session, progress);
                    announceRenameEnd(outcome, session, showReport);
                } else {
                    outcome = undoLastRun(*w.grid, session, progress, ro.conflicts);
                    announceUndoEnd(outcome, session);
                }
            });
            s.note = runTrouble(outcome, session, prompts, errors, reports);
            return s.note.isEmpty();
        };
    };
    if (options.beforeRename)
        options.beforeRename();
    RunOptions inPlace;
    inPlace.outputMode = OutputMode::RenameInPlace;
    inPlace.sourceFolder = loadInteraction.sourceText;
    report.stages.push_back(timeStage(kRenameInPlace, t, kFloorRename, rows, run(inPlace, RunKind::Rename),
                                      [&] { return checkRenamedInPlace(*w.grid); }));
    report.stages.push_back(timeStage(kUndoRename, t, kFloorRenameBack, rows, run(inPlace, RunKind::Undo),
                                      [&] { return checkUndone(*w.grid); }));
    if (options.stopAfter == "rename")
        return;

    RunOptions copy = inPlace;
    copy.outputMode = OutputMode::Copy;
    copy.outputFolder = QString::fromStdString(options.outputRoot);
    copy.subfolders = true;
    const QString out = copy.outputFolder + QLatin1Char('/');
    report.stages.push_back(timeStage(kCopyMirrored, t, QString(), rows, run(copy, RunKind::Rename), [&] {
        return checkCopied(*w.grid, inPlace.sourceFolder, out);
    }));
    report.stages.push_back(timeStage(kUndoCopy, t, QString(), rows, run(copy, RunKind::Undo), [&]() -> QString {
        const QString wrong = checkUndone(*w.grid);
        if (!wrong.isEmpty())
            return wrong;
        const int64_t left = scanFloor(options.outputRoot);
        return left == 0 ? QString() : QStringLiteral("%1 copies left").arg(left);
    }));
    setPrompts(nullptr);
    setErrorSink({});
}

}  // namespace bench
