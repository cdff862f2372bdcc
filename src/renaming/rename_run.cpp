#include "renaming/rename_run.h"

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "filelist/file_grid.h"
#include "platform/names.h"
#include "renaming/conflicts.h"
#include "renaming/file_ops.h"
#include "renaming/grid_walk.h"

namespace brindle {

namespace {

// The folder a row goes to in a copy or move. With subfolders, only the
// leading source folder of its Path is replaced by the output folder, so a
// folder name that recurs deeper in the path stays as it is.
QString outputFolderOf(const FileRow& row, const RunOptions& options, const QString& out)
{
    if (!options.subfolders)
        return out;
    const QString& src = options.sourceFolder;
    if (!src.isEmpty() && row.folderPath.startsWith(src))
        return out + row.folderPath.mid(src.size());
    return out;  // not below the source folder: no subfolder to recreate
}

void markFailed(FileGrid& grid, int i, RunSession& session)
{
    FileRow& r = grid.recordForEdit(i);
    session.failures.push_back({QString(), r.folderPath, r.sourceName, r.date.text(), r.newName});
    r.statusText = StatusText::Failed;
    r.statusColor = StatusColor::Red;
    grid.noteChanged(i);
}

void renameOneRow(FileGrid& grid, int i, const RunOptions& options, const QString& out, RunSession& session,
               HolderIndex& holders)
{
    const OutputMode mode = options.outputMode;
    const ConflictOptions& co = options.conflicts;
    const FileRow& row = grid.record(i);
    const QString src = row.folderPath + row.sourceName;
    const QString planned = row.newName;

    // A name that is no usable file name never reaches the file system.
    if (!isSafeFinalName(planned)) {
        markFailed(grid, i, session);
        return;
    }
    const bool toOutput = copiesOrMoves(mode);
    const QString folder = toOutput ? outputFolderOf(row, options, out) : row.folderPath;
    // A relative folder would depend on the program's working folder.
    if (!folder.startsWith(platform::kPathSeparator)) {
        markFailed(grid, i, session);
        return;
    }
    QString target = folder + planned;
    if (toOutput && !folderExists(withoutTrailingSeparator(folder)))
        createMissingFolders(withoutTrailingSeparator(folder));

    bool numbered = false;
    bool done = false;
    if (mode == OutputMode::Copy || !platform::namesEqual(src, target)) {
        QString corrected;
        const bool sameFolderMove = mode == OutputMode::Move && options.sourceFolder == out;
        if (mode == OutputMode::RenameInPlace || sameFolderMove) {
            // The no-replace move refuses a taken name by itself, so the
            // holder is looked for only when it did: one system call per
            // free name instead of two.
            done = copyOrMoveFile(src, target, mode);
            if (!done && fileExists(target))
                moveHolderAside(grid, folder, planned, false, corrected, co, &holders);
        } else if (toOutput && fileExists(target) && co.addNumber) {
            numberIfTaken(folder, planned, corrected, co);
        }
        if (!corrected.isEmpty() && co.addNumber) {
            FileRow& w = grid.recordForEdit(i);
            w.plannedName = planned;
            w.newName = corrected;
            grid.noteChanged(i);
            target = folder + corrected;
            numbered = true;
            if (!isSafeFinalName(corrected)) {
                markFailed(grid, i, session);
                return;
            }
        }
    }

    if (!done && !copyOrMoveFile(src, target, mode)) {
        markFailed(grid, i, session);
        return;
    }
    FileRow& r = grid.recordForEdit(i);
    if (r.originalName.isEmpty())
        r.originalName = r.sourceName;
    else
        r.sourceName = r.originalName;
    r.renamedByLastRun = true;
    r.statusText = StatusText::Done;
    r.statusColor = StatusColor::Green;
    if (toOutput)
        r.targetFolder = folder;
    if (numbered)
        session.conflicts.push_back({r.folderPath, r.targetFolder, r.sourceName, r.newName, planned});
    r.runMode = mode;
    grid.noteChanged(i);
}

}  // namespace

QString msgSelectOutputFolder() { return QStringLiteral("Please select output folder"); }
QString msgRenameStopped()
{
    return QStringLiteral("Process is not completed.\r\nSome of the files have been renamed.");
}

bool renameCanStart(const FileGrid& grid, const RunOptions& options)
{
    if (grid.displayRowCount() == 0)
        return false;
    if (copiesOrMoves(options.outputMode) && options.outputFolder.isEmpty()) {
        prompts().message(msgSelectOutputFolder(), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    return true;
}

void renameRows(FileGrid& grid, const RunOptions& options, RunSession& session, const CommandProgress& progress)
{
    errGuard("Form1.RunRename", [&] {
        const int n = grid.recordCount();
        session.coverRecords(n);
        const QString out = withTrailingSeparator(options.outputFolder);
        HolderIndex holders;
        GridWalk walk(grid, progress, n);
        for (int i = 0; i < n; ++i) {
            if (walk.stopBefore(i))
                break;
            if (session.countProcessed(i))
                walk.advance();
            const FileRow& row = grid.record(i);
            if (row.renamedByLastRun || !row.checked)
                continue;
            renameOneRow(grid, i, options, out, session, holders);
        }
    });
}

CommandOutcome renameCheckedFiles(FileGrid& grid, const RunOptions& options, RunSession& session,
                                  const CommandProgress& progress)
{
    return errGuard("Form1.fRename", [&] {
        progress.begin(QStringLiteral("Renaming "), grid.recordCount());
        return runCancellable([&] {
            session.clearReports();
            renameRows(grid, options, session, progress);
            return CommandOutcome::Completed;
        });
    });
}

void announceRenameEnd(CommandOutcome outcome, const RunSession& session, const ShowReport& showReport)
{
    if (outcome == CommandOutcome::Cancelled) {
        prompts().message(msgRenameStopped(), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    if (outcome != CommandOutcome::Completed || !showReport)
        return;
    if (!session.failures.empty())
        showReport(ReportKind::Failures,
                   QStringLiteral("Number of files failed to rename: %1").arg(session.failures.size()));
    if (!session.conflicts.empty())
        showReport(ReportKind::Conflicts,
                   QStringLiteral("Number of resolved conflicts: %1").arg(session.conflicts.size()));
}

}  // namespace brindle
