/*
 * Runs one tree's timed stages in one BenchWindow, in order: load, sort by name, default preview,
 * group by path, seven-item preview, check marks, rename in place with its undo, then a mirrored
 * copy with its undo. Each stage is a StagePlan given to repeatStages: a name, the floors it is
 * compared with, a row count, an optional floor pass, a reset run before each repeat, the timed
 * action, and a check run afterward. Later stages build on earlier state: the load fills the grid,
 * each preview uses the w.pattern set just before it, and the run stages share one RunSession that
 * a completed preview prepares. stopAfter ends the sequence early after load, preview or rename.
 */
#include "engine_stages.h"

#include <QStringList>

#include "app/error.h"
#include "app/prompts.h"
#include "bench_window.h"
#include "checks.h"
#include "filelist/check_marks.h"
#include "filelist/load_file_list.h"
#include "filelist/work_pool.h"
#include "floors.h"
#include "naming/preview.h"
#include "renaming/rename_run.h"
#include "renaming/undo.h"
#include "report.h"
#include "stage_runner.h"

namespace bench {

using namespace brindle;

namespace {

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
    // The outcome is named only when nothing else explains it, so a failed run with failed rows
    // reports the row count and not "ended failed".
    if (trouble.isEmpty() && outcome != CommandOutcome::Completed)
        trouble << QStringLiteral("ended %1").arg(outcome == CommandOutcome::Cancelled ? "cancelled" : "failed");
    return trouble.join(QStringLiteral("; "));
}

}  // namespace

QString scenarioName(bool withView) { return withView ? kScenarioView : kScenarioEngine; }

void runEngineStages(const Tree& tree, const EngineOptions& options, RunReport& report)
{
    const QString t = QString::fromStdString(tree.label);
    const QString scenario = scenarioName(options.withView);
    BenchWindow w;
    // The view is attached before any stage, so every stage of the view scenario, load included,
    // pays for the view's layout and painting.
    if (options.withView)
        w.attachView();
    const CommandProgress progress = w.progress();
    BenchPrompts& prompts = w.prompts;
    QStringList& errors = w.errors;
    const int repeats = options.repeats;
    const auto scanFloorPass = [&tree](const StagePlan&) {
        timeFloor(kFloorScan, [&tree] { return scanFloor(tree.root); });
    };
    // With --no-floors, every stage gets an empty floor pass, so no floor is timed and no ratios
    // can follow.
    const auto floorsOr = [&options](std::function<void(const StagePlan&)> f) {
        return options.floors ? std::move(f) : std::function<void(const StagePlan&)>();
    };

    // Load: the folder text as typed (no trailing separator), empty masks,
    // subfolders on. The list is emptied before each repeat, untimed.
    scanFloor(tree.root);  // one untimed pass, so every timed one meets the same cache state
    // Listed once, before any timed load, and compared with every repeat's result.
    const std::vector<std::string> diskFiles = listFiles(tree.root);
    BenchLoadInteraction loadInteraction;
    LoadRequest request;
    request.sourceText = QString::fromStdString(tree.root);
    request.scan.subfolders = true;
    // Beside the single-thread walk, the same walk on as many threads as the
    // load's status calls use.
    const auto loadFloors = [&tree](const StagePlan& plan) {
        timeFloor(kFloorScan, [&tree] { return scanFloor(tree.root); });
        timeFloor(kFloorParallelScan, [&tree] { return parallelScanFloor(tree.root, workThreadCount()); },
                  plan.name);
    };
    StagePlan load{kLoad, kFloorScan, kFloorParallelScan, tree.files, floorsOr(loadFloors),
                   [&] { w.grid->clearRecords(); },
                   [&](StageResult&) {
                       // If prepareLoad gives no folder, the stage fails. The load also hands
                       // loadInteraction the source text that the run stages later use as their
                       // source folder.
                       const std::optional<QString> folder = prepareLoad(request, loadInteraction);
                       const bool done = folder && loadFolder(*w.grid, *folder, request.scan, progress).outcome ==
                                                       CommandOutcome::Completed;
                       w.settle();
                       return done;
                   },
                   [&]() -> QString {
                       if (loadInteraction.warned)
                           return QStringLiteral("the temp folder was taken for a system folder");
                       // The grid is still ungrouped here, so the shown rows must equal the
                       // records, and both must equal the tree's file count.
                       if (w.grid->recordCount() != tree.files || w.grid->displayRowCount() != tree.files)
                           return QStringLiteral("%1 rows (%2 shown) for %3 files")
                               .arg(w.grid->recordCount())
                               .arg(w.grid->displayRowCount())
                               .arg(tree.files);
                       return checkLoadAgainstDisk(*w.grid, diskFiles);
                   }};
    repeatStages({load}, repeats, t, scenario, report);
    const int64_t rows = w.grid->recordCount();
    // Only the last repeat's grid is measured. For example, 100000 rows that grew 12,000,000 bytes
    // and hold 3,000,000 bytes of names give 120 − 30 = 90 bytes per row.
    if (StageResult& l = report.stages.back(); l.completed && rows > 0) {
        const double names = double(nameTextBytes(*w.grid)) / double(rows);
        l.bytesPerRow = double(l.grownBytes) / double(rows) - names;
        l.bytesPerRowTrimmed = double(l.heldBytes) / double(rows) - names;
        l.bytesPerRowWithNames = double(l.grownBytes) / double(rows);
    }
    // A failed load leaves nothing for the later stages to work on, so the tree ends here.
    if (!report.stages.back().completed || options.stopAfter == "load")
        return;

    // Sort by name as a click on the column heading does; before each
    // repeat the rows go back to the order they were added.
    StagePlan sort{kSortByName, kFloorScan, {}, rows, floorsOr(scanFloorPass),
                   [&] {
                       // Sorting on column -1 returns the rows to the order they were added, so
                       // each repeat sorts the same input.
                       w.grid->sort(-1);
                       w.settle();
                   },
                   [&](StageResult&) {
                       w.sortByName();
                       return true;
                   },
                   [&]() -> QString {
                       if (w.grid->sortColumn() != ItemSourceName || w.grid->displayRowCount() != rows)
                           return QStringLiteral("not sorted by name");
                       return {};
                   }};
    repeatStages({sort}, repeats, t, scenario, report);

    RunSession session;
    const auto preview = [&](StageResult&) {
        const bool done = previewCanStart(*w.grid, w.pattern) &&
                          previewNewNames(*w.grid, w.pattern, progress) == CommandOutcome::Completed;
        if (done)
            session.prepare(w.grid->recordCount());  // as the window does after a completed preview
        w.settle();
        return done;
    };
    // The pattern is set before repeatStages, so every repeat previews with the same pattern.
    w.pattern = defaultPattern();
    repeatStages({{kPreviewDefault, kFloorScan, {}, rows, floorsOr(scanFloorPass), {}, preview,
                   [&] { return checkDefaultPreview(*w.grid); }}},
                 repeats, t, scenario, report);

    repeatStages({{kGroupByPath, {}, {}, rows, {},
                   [&] {
                       // Each repeat starts ungrouped, so groupByPath always does the full
                       // grouping.
                       w.grid->setGrouping(GroupBy::None);
                       w.settle();
                   },
                   [&](StageResult&) {
                       w.groupByPath();
                       return true;
                   },
                   [&]() -> QString {
                       return w.grid->grouping() == GroupBy::Path ? QString() : QStringLiteral("not grouped");
                   }}},
                 repeats, t, scenario, report);

    // This preview follows the grouping, so its counter restarts under each path group, and
    // checkSevenItemPreview follows the same display order.
    w.pattern = sevenItemPattern();
    repeatStages({{kPreviewSeven, kFloorScan, {}, rows, floorsOr(scanFloorPass), {}, preview,
                   [&] { return checkSevenItemPreview(*w.grid); }}},
                 repeats, t, scenario, report);

    repeatStages({{kCheckMarks, {}, {}, rows, {}, {},
                   [&](StageResult&) {
                       // Both passes are inside the timed action, and the check then requires
                       // every row to end up checked.
                       uncheckAll(*w.grid, {});
                       w.settle();
                       checkAll(*w.grid, {});
                       w.settle();
                       return true;
                   },
                   [&]() -> QString {
                       for (int i = 0; i < w.grid->recordCount(); ++i)
                           if (!w.grid->record(i).checked)
                               return QStringLiteral("%1 not checked").arg(w.grid->record(i).sourceName);
                       return {};
                   }}},
                 repeats, t, scenario, report);
    if (options.stopAfter == "preview")
        return;

    // The run stages: each through the button's command, with the window's
    // reports recorded instead of shown. A stage that leaves a failure, a
    // message or an error did not complete.
    QStringList reports;
    const ShowReport showReport = [&reports](ReportKind, const QString& caption) { reports << caption; };
    enum class RunKind { Rename, Undo };
    const auto run = [&](const RunOptions& ro, RunKind kind) {
        // ro and kind are copied into each stage's action, while the window, session and lists are
        // shared. They are cleared first, so troubles from an earlier repeat are not counted
        // again.
        return [&, ro, kind](StageResult& s) {
            prompts.messages.clear();
            errors.clear();
            reports.clear();
            CommandOutcome outcome = CommandOutcome::Failed;
            try {
                const ErrorScope scope("bench.run");
                if (kind == RunKind::Undo) {
                    outcome = undoLastRun(*w.grid, session, progress, ro.conflicts);
                    announceUndoEnd(outcome, session);
                } else if (renameCanStart(*w.grid, ro)) {
                    outcome = renameCheckedFiles(*w.grid, ro, session, progress);
                    announceRenameEnd(outcome, session, showReport);
                }
            } catch (...) {
                reportCaughtError();
            }
            w.settle();
            s.note = runTrouble(outcome, session, prompts, errors, reports);
            return s.note.isEmpty();
        };
    };
    // The rename floors, each way: plain no-replace renames, and each with a
    // status call first. Both ways run before every rename, so the tree is
    // back as it was when the rename starts.
    const std::vector<std::string> paths = listFiles(tree.root);
    const auto renameFloors = [&paths](const StagePlan&) {
        timeFloor(kFloorRename, [&] { return renameFloor(paths, false); });
        timeFloor(kFloorRename, [&] { return renameFloor(paths, true); }, kUndoRename);
        timeFloor(kFloorStatusRename, [&] { return statusRenameFloor(paths, false); });
        timeFloor(kFloorStatusRename, [&] { return statusRenameFloor(paths, true); }, kUndoRename);
    };
    RunOptions inPlace;
    inPlace.outputMode = OutputMode::RenameInPlace;
    // The source folder is the text the load reported, so it matches the folderPath prefix
    // checkCopied strips.
    inPlace.sourceFolder = loadInteraction.sourceText;
    // Rename and undo form one pair per repeat, so each rename starts from the original names.
    repeatStages({{kRenameInPlace, kFloorRename, kFloorStatusRename, rows, floorsOr(renameFloors), {},
                   run(inPlace, RunKind::Rename), [&] { return checkRenamedInPlace(*w.grid); }},
                  {kUndoRename, kFloorRename, kFloorStatusRename, rows, {}, {}, run(inPlace, RunKind::Undo),
                   [&] { return checkUndone(*w.grid); }}},
                 repeats, t, scenario, report);
    if (options.stopAfter == "rename")
        return;

    RunOptions copy = inPlace;
    copy.outputMode = OutputMode::Copy;
    copy.outputFolder = QString::fromStdString(options.outputRoot);
    copy.subfolders = true;
    // The trailing separator lets checkCopied append the relative folder and name directly.
    const QString out = copy.outputFolder + QLatin1Char('/');
    // The copy pair runs once whatever --repeats says.
    repeatStages({{kCopyMirrored, {}, {}, rows, {}, {}, run(copy, RunKind::Rename),
                   [&] { return checkCopied(*w.grid, inPlace.sourceFolder, out); }},
                  {kUndoCopy, {}, {}, rows, {}, {}, run(copy, RunKind::Undo), [&]() -> QString {
                       const QString wrong = checkUndone(*w.grid);
                       if (!wrong.isEmpty())
                           return wrong;
                       // After the undo, any file still found under the output folder counts as a
                       // copy left behind.
                       const int64_t left = scanFloor(options.outputRoot);
                       return left == 0 ? QString() : QStringLiteral("%1 copies left").arg(left);
                   }}},
                 1, t, scenario, report);
}

}  // namespace bench
