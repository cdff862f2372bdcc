#include "renaming/rename_run.h"

#include <QSet>

#include <cerrno>

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "filelist/file_grid.h"
#include "platform/file_calls.h"
#include "platform/folder_listing.h"
#include "platform/names.h"
#include "platform/system_error.h"
#include "renaming/conflicts.h"
#include "renaming/file_ops.h"
#include "renaming/kept_names.h"
#include "filelist/grid_walk.h"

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

// Equal texts; one that shares its storage with the other (a preview hands
// an unchanged name on that way) is equal without reading its characters.
bool sameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

void markFailed(FileGrid& grid, int record, RunSession& session, const QString& reason)
{
    FileRow& row = grid.recordForEdit(record);
    session.failures.push_back({QString(), row.folderPath, row.sourceName, row.date.text(), row.newName, reason});
    row.statusText = StatusText::Failed;
    row.statusColor = StatusColor::Red;
    grid.noteChanged(record);
}

// What one run works with besides the grid.
struct RunContext {
    const RunOptions& options;
    const QString& outputFolder;
    RunSession& session;
    HolderIndex& holders;
    platform::OpenFolders& folders;
    SharedFileMarks& marks;
    QSet<QString>& outputFolders;  // the output folders this run has noted in the session
    const KeptNameChecks& keptNames;
};

// Whether a row's file keeps its name and folder in this run, so that it is
// neither moved nor numbered: not a copy, and the target folder and the new
// name are the row's own.
bool keepsNameAndFolder(const FileRow& row, OutputMode mode, const QString& targetFolder)
{
    return mode != OutputMode::Copy && sameText(targetFolder, row.folderPath) && sameText(row.newName, row.sourceName);
}

// Resolves a taken target: in place (or a move within the source folder) the
// file is first tried at its planned name, a row of the list holding it is
// moved aside, else the numbered name goes to `corrected`; into another folder
// a taken name gets the numbered name. True when the file already moved.
bool resolveConflict(FileGrid& grid, int record, const QString& targetFolder, const QString& planned,
                     QString& corrected, platform::FileId& resultId, platform::FileId& othersId,
                     const RunContext& run)
{
    const OutputMode mode = run.options.outputMode;
    const FileRow& row = grid.record(record);
    const bool sameFolderMove = mode == OutputMode::Move && run.options.sourceFolder == run.outputFolder;
    if (mode == OutputMode::RenameInPlace || sameFolderMove) {
        // The no-replace move refuses a taken name by itself, so the holder
        // is looked for only when it did: one system call per free name
        // instead of two.
        if (copyOrMoveFile(run.folders, row.folderPath, row.sourceName, targetFolder, planned, mode, &resultId,
                           &othersId))
            return true;
        if (fileExists(targetFolder + planned))
            moveHolderAside(grid, run.folders, targetFolder, planned, false, record + 1, corrected,
                            run.options.conflicts, &run.holders, &run.marks);
    } else if (copiesOrMoves(mode) && run.options.conflicts.addNumber) {
        // Asked of the target folder the copy or move opens anyway, not by
        // its full path; a name found free may still be taken meanwhile, which
        // the no-replace step then refuses.
        platform::EntryStatus taken;
        if (platform::entryStatus(run.folders, targetFolder, planned, taken))
            numberIfTaken(targetFolder, planned, corrected, run.options.conflicts);
    }
    return false;
}

void renameOneRow(FileGrid& grid, int record, const RunContext& run)
{
    const OutputMode mode = run.options.outputMode;
    const ConflictOptions& conflicts = run.options.conflicts;
    const FileRow& row = grid.record(record);
    const QString planned = row.newName;
    // A numbered name chosen by an earlier attempt says nothing about this one.
    if (!row.plannedName.isEmpty()) {
        grid.recordForEdit(record).plannedName.clear();
        grid.noteChanged(record);
    }

    // A name that is no usable file name never reaches the file system (a
    // name as listed always is one, and is not scanned again).
    if (!sameText(planned, row.sourceName) && !isSafeFinalName(planned)) {
        markFailed(grid, record, run.session, msgUnusableName());
        return;
    }
    const bool toOutput = copiesOrMoves(mode);
    const QString targetFolder = toOutput ? outputFolderOf(row, run.options, run.outputFolder) : row.folderPath;
    // A relative folder would depend on the program's working folder.
    if (!targetFolder.startsWith(platform::kPathSeparator)) {
        markFailed(grid, record, run.session, msgNotAFullPath());
        return;
    }
    // A row whose file keeps its name and folder is not touched; whether its
    // name still holds its file was asked before the run moved anything.
    const bool staysPut = keepsNameAndFolder(row, mode, targetFolder);
    if (staysPut) {
        KeptName kept = run.keptNames.resultOf(record);
        if (kept == KeptName::NotChecked)
            kept = checkKeptName(run.folders, row);
        if (kept != KeptName::Holds) {
            markFailed(grid, record, run.session, keptNameFailure(kept));
            return;
        }
    }
    // The folder must still be the one listed: one swapped for a link would
    // lead outside the list.
    if (!staysPut && !folderStillListed(run.folders, row.folderPath)) {
        markFailed(grid, record, run.session, msgFolderChanged());
        return;
    }
    // The name must still hold the file the row was listed with: a file put
    // there since (or one of the run's own files moved in) is not the row's.
    bool isLink = false;
    if (!staysPut && !holdsFile(run.folders, row.folderPath, row.sourceName, row.listedId, &isLink)) {
        markFailed(grid, record, run.session, msgChangedSinceListed());
        return;
    }
    // A relative link target means something else in another folder.
    if (isLink && mode != OutputMode::Copy && !platform::namesEqual(targetFolder, row.folderPath) &&
        platform::linkTargetIsRelative(run.folders, row.folderPath, row.sourceName)) {
        markFailed(grid, record, run.session, msgRelativeLinkMoved());
        return;
    }
    // A folder this run has already written into is not looked up again.
    if (toOutput && !run.outputFolders.contains(targetFolder) && !folderExists(withoutTrailingSeparator(targetFolder)))
        createMissingFolders(withoutTrailingSeparator(targetFolder), &grid.runFolders().created);

    QString targetName = planned;
    const platform::FileId listed = row.listedId;
    platform::FileId resultId = row.listedId;
    platform::FileId othersId;  // the file under its other names, after a move onto another file system
    bool numbered = false;
    bool done = false;
    if (staysPut) {
        done = true;
    } else if (mode == OutputMode::Copy || !platform::namesEqual(row.folderPath, targetFolder) ||
               !platform::namesEqual(row.sourceName, planned)) {
        QString corrected;
        done = resolveConflict(grid, record, targetFolder, planned, corrected, resultId, othersId, run);
        if (!done && !corrected.isEmpty() && conflicts.addNumber) {
            FileRow& edited = grid.recordForEdit(record);
            edited.plannedName = planned;
            edited.newName = corrected;
            grid.noteChanged(record);
            targetName = corrected;
            numbered = true;
            if (!isSafeFinalName(corrected)) {
                markFailed(grid, record, run.session, msgUnusableName());
                return;
            }
        }
    }

    const FileRow& current = grid.record(record);
    if (!done && !copyOrMoveFile(run.folders, current.folderPath, current.sourceName, targetFolder, targetName,
                                 mode, &resultId, &othersId)) {
        markFailed(grid, record, run.session, refusalReason(errno));
        return;
    }
    if (mode != OutputMode::Copy) {
        run.marks.renew(grid, listed, resultId);
        run.marks.renew(grid, listed, othersId);
    }
    if (toOutput && !run.outputFolders.contains(targetFolder) && !grid.listedFolders().contains(targetFolder)) {
        platform::ListedFolder written;
        if (platform::folderIdOf(targetFolder, written.id))
            grid.runFolders().written.insert(targetFolder, written);
        run.outputFolders.insert(targetFolder);
    }
    FileRow& renamed = grid.recordForEdit(record);
    if (renamed.originalName.isEmpty())
        renamed.originalName = renamed.sourceName;
    else
        renamed.sourceName = renamed.originalName;
    renamed.renamedByLastRun = true;
    renamed.resultId = resultId;
    renamed.statusText = StatusText::Done;
    renamed.statusColor = StatusColor::Green;
    if (toOutput)
        renamed.targetFolder = targetFolder;
    if (numbered)
        run.session.conflicts.push_back(
            {renamed.folderPath, renamed.targetFolder, renamed.sourceName, renamed.newName, planned});
    renamed.runMode = mode;
    grid.noteChanged(record);
}

}  // namespace

QString msgSelectOutputFolder() { return QStringLiteral("Please select output folder"); }
QString msgChangedSinceListed() { return QStringLiteral("the file changed since it was listed"); }
QString msgUnusableName() { return QStringLiteral("the new name is not a usable file name"); }
QString msgNotAFullPath() { return QStringLiteral("the folder is not a full path"); }
QString msgFolderChanged() { return QStringLiteral("the folder was moved or replaced since it was listed"); }
QString msgNameTaken() { return QStringLiteral("the new name is taken"); }
QString refusalReason(int code)
{
    if (code == EEXIST || code == ENOTEMPTY)
        return msgNameTaken();
    const QString text = platform::systemErrorMessage(code);
    return text.isEmpty() ? QStringLiteral("the file system refused (error %1)").arg(code) : text;
}
QString msgRelativeLinkMoved()
{
    return QStringLiteral("a link with a relative target cannot move to another folder");
}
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
    const ErrorScope scope("Form1.RunRename");
    const int records = grid.recordCount();
    session.coverRecords(records);
    const QString outputFolder = withTrailingSeparator(options.outputFolder);
    HolderIndex holders;
    platform::OpenFolders folders(&grid.listedFolders());
    SharedFileMarks marks;
    QSet<QString> outputFolders;
    // The names that stay are checked as the run starts, not when the run
    // reaches them: the run never puts a file under a name a row keeps, nor
    // moves such a file, so a file there at the start is there at the row's
    // turn unless another program acts meanwhile. Read later, a name whose
    // file had gone could hold another row's file the run put there, and,
    // where no birth time is kept, the run's own moves of the file's other
    // names (hard links) would have changed the change time it compares.
    KeptNameChecks keptNames;
    const OutputMode mode = options.outputMode;
    const auto keepsName = [&](const FileRow& row) {
        // In place, the row's own folder is not copied: the work threads
        // would all count references to the one text a folder's rows share.
        if (mode == OutputMode::Copy || !sameText(row.newName, row.sourceName))
            return false;
        if (!copiesOrMoves(mode))
            return row.folderPath.startsWith(platform::kPathSeparator);
        const QString targetFolder = outputFolderOf(row, options, outputFolder);
        return targetFolder.startsWith(platform::kPathSeparator) && keepsNameAndFolder(row, mode, targetFolder);
    };
    if (!keptNames.checkAll(grid, keepsName, progress))
        return;
    const RunContext run{options, outputFolder, session, holders, folders, marks, outputFolders, keptNames};
    GridWalk walk(grid, progress, records);
    for (int i = 0; i < records; ++i) {
        if (walk.stopBefore(i))
            break;
        if (session.countProcessed(i))
            walk.advance();
        const FileRow& row = grid.record(i);
        if (row.renamedByLastRun || !row.checked)
            continue;
        renameOneRow(grid, i, run);
    }
}

CommandOutcome renameCheckedFiles(FileGrid& grid, const RunOptions& options, RunSession& session,
                                  const CommandProgress& progress)
{
    const ErrorScope scope("Form1.fRename");
    progress.begin(QStringLiteral("Renaming "), grid.recordCount());
    return runCancellable([&] {
        session.clearReports();
        renameRows(grid, options, session, progress);
        return CommandOutcome::Completed;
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
