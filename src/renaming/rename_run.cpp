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
QString outputFolderOf(const FileRow& row, const RunOptions& options, const QString& outputFolder)
{
    if (!options.subfolders)
        return outputFolder;
    const QString& sourceFolder = options.sourceFolder;
    if (!sourceFolder.isEmpty() && row.folderPath.startsWith(sourceFolder))
        return outputFolder + row.folderPath.mid(sourceFolder.size());
    return outputFolder;  // not below the source folder: no subfolder to recreate
}

void markFailed(FileGrid& grid, int record, RunSession& session)
{
    FileRow& row = grid.recordForEdit(record);
    session.failures.push_back({QString(), row.folderPath, row.sourceName, row.date.text(), row.newName});
    row.statusText = StatusText::Failed;
    row.statusColor = StatusColor::Red;
    grid.noteChanged(record);
}

void renameOneRow(FileGrid& grid, int record, const RunOptions& options, const QString& outputFolder,
                  RunSession& session, HolderIndex& holders)
{
    const OutputMode mode = options.outputMode;
    const ConflictOptions& conflicts = options.conflicts;
    const FileRow& row = grid.record(record);
    const QString sourcePath = row.folderPath + row.sourceName;
    const QString planned = row.newName;

    // A name that is no usable file name never reaches the file system.
    if (!isSafeFinalName(planned)) {
        markFailed(grid, record, session);
        return;
    }
    const bool toOutput = copiesOrMoves(mode);
    const QString targetFolder = toOutput ? outputFolderOf(row, options, outputFolder) : row.folderPath;
    // A relative folder would depend on the program's working folder.
    if (!targetFolder.startsWith(platform::kPathSeparator)) {
        markFailed(grid, record, session);
        return;
    }
    QString targetPath = targetFolder + planned;
    if (toOutput && !folderExists(withoutTrailingSeparator(targetFolder)))
        createMissingFolders(withoutTrailingSeparator(targetFolder));

    bool numbered = false;
    bool done = false;
    if (mode == OutputMode::Copy || !platform::namesEqual(sourcePath, targetPath)) {
        QString corrected;
        const bool sameFolderMove = mode == OutputMode::Move && options.sourceFolder == outputFolder;
        if (mode == OutputMode::RenameInPlace || sameFolderMove) {
            // The no-replace move refuses a taken name by itself, so the
            // holder is looked for only when it did: one system call per
            // free name instead of two.
            done = copyOrMoveFile(sourcePath, targetPath, mode);
            if (!done && fileExists(targetPath))
                moveHolderAside(grid, targetFolder, planned, false, corrected, conflicts, &holders);
        } else if (toOutput && fileExists(targetPath) && conflicts.addNumber) {
            numberIfTaken(targetFolder, planned, corrected, conflicts);
        }
        if (!corrected.isEmpty() && conflicts.addNumber) {
            FileRow& edited = grid.recordForEdit(record);
            edited.plannedName = planned;
            edited.newName = corrected;
            grid.noteChanged(record);
            targetPath = targetFolder + corrected;
            numbered = true;
            if (!isSafeFinalName(corrected)) {
                markFailed(grid, record, session);
                return;
            }
        }
    }

    if (!done && !copyOrMoveFile(sourcePath, targetPath, mode)) {
        markFailed(grid, record, session);
        return;
    }
    FileRow& renamed = grid.recordForEdit(record);
    if (renamed.originalName.isEmpty())
        renamed.originalName = renamed.sourceName;
    else
        renamed.sourceName = renamed.originalName;
    renamed.renamedByLastRun = true;
    renamed.statusText = StatusText::Done;
    renamed.statusColor = StatusColor::Green;
    if (toOutput)
        renamed.targetFolder = targetFolder;
    if (numbered)
        session.conflicts.push_back(
            {renamed.folderPath, renamed.targetFolder, renamed.sourceName, renamed.newName, planned});
    renamed.runMode = mode;
    grid.noteChanged(record);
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
        const int records = grid.recordCount();
        session.coverRecords(records);
        const QString outputFolder = withTrailingSeparator(options.outputFolder);
        HolderIndex holders;
        GridWalk walk(grid, progress, records);
        for (int i = 0; i < records; ++i) {
            if (walk.stopBefore(i))
                break;
            if (session.countProcessed(i))
                walk.advance();
            const FileRow& row = grid.record(i);
            if (row.renamedByLastRun || !row.checked)
                continue;
            renameOneRow(grid, i, options, outputFolder, session, holders);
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
