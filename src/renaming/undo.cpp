#include "renaming/undo.h"

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "filelist/file_grid.h"
#include "platform/folder_case.h"
#include "platform/names.h"
#include "renaming/conflicts.h"
#include "renaming/file_ops.h"
#include "renaming/grid_walk.h"

namespace brindle {

namespace {

// What one undo works with besides the grid.
struct UndoContext {
    const ConflictOptions& conflicts;
    HolderIndex& holders;
    platform::OpenFolders& folders;
};

// Moves the row's file from currentFolder + currentName back to its former
// name in its own folder. When that name is taken by another row renamed by
// the run, from whatever folder, that file is moved aside first. The
// no-replace move refuses a taken name by itself, so the holder is looked for
// only then. A move onto another file system makes a new file: the row's
// listed identity follows it.
bool moveBack(FileGrid& grid, int record, const QString& currentFolder, const QString& currentName,
              const UndoContext& undo)
{
    const FileRow& row = grid.record(record);
    const QString& folder = row.folderPath;
    const QString& former = row.originalName;
    platform::FileId landed = row.renamedByLastRun ? row.resultId : row.listedId;
    const auto moved = [&] {
        if (!moveFile(undo.folders, currentFolder, currentName, folder, former, &landed))
            return false;
        grid.recordForEdit(record).listedId = landed;
        return true;
    };
    if (moved())
        return true;
    if ((folder == currentFolder && platform::sameNameIn(undo.folders, folder, former, currentName)) ||
        !fileExists(folder + former))
        return false;
    QString scratch;
    moveHolderAside(grid, undo.folders, folder, former, true, 0, scratch, undo.conflicts, &undo.holders);
    return moved();
}

// Reverses one row's operation; true when the file system did it. A file that
// is no longer the one the run left (or moved aside) is not touched: the row
// fails, and `reason` says why (it stays empty when the file system refused).
bool undoOneRow(FileGrid& grid, int record, const UndoContext& undo, QString& reason)
{
    const FileRow row = grid.record(record);
    // A copy is only deleted; every other reversal gives the former name back,
    // which must be a usable name like any name the program gives.
    const bool restoresName = !row.renamedByLastRun || row.runMode != OutputMode::Copy;
    if (restoresName && !isSafeFinalName(row.originalName))
        return false;
    const QString& currentFolder = row.currentFolder();
    const QString& currentName = row.renamedByLastRun ? row.newName : row.sourceName;
    const platform::FileId& expected = row.renamedByLastRun ? row.resultId : row.listedId;
    if (!holdsFile(undo.folders, currentFolder, currentName, expected)) {
        reason = msgChangedSinceRun();
        return false;
    }
    if (!row.renamedByLastRun)
        return moveBack(grid, record, currentFolder, currentName, undo);
    if (!row.runMode)
        return false;
    switch (*row.runMode) {
    case OutputMode::RenameInPlace:
    case OutputMode::Move:
        // A name the run left as it was: checked above, nothing to move.
        if (currentFolder == row.folderPath && currentName == row.originalName)
            return true;
        return moveBack(grid, record, currentFolder, currentName, undo);
    case OutputMode::Copy:
        return deleteFile(undo.folders, currentFolder, currentName);
    default:
        return false;
    }
}

void clearUndoState(FileRow& r)
{
    if (!r.newNameBeforeAside.isEmpty()) {
        r.newName = r.newNameBeforeAside;
        r.newNameBeforeAside.clear();
    }
    if (!r.plannedName.isEmpty()) {
        r.newName = r.plannedName;
        r.plannedName.clear();
    }
    if (!r.renamedByLastRun)
        r.sourceName = r.originalName;
    r.renamedByLastRun = false;
    r.originalName.clear();
    r.targetFolder.clear();
    r.runMode.reset();
    r.resultId = {};
    r.statusText = StatusText::Waiting;
    r.statusColor = StatusColor::Blue;
}

// The loop over the records in record order; stops at a cancel request.
void undoRows(FileGrid& grid, RunSession& session, const CommandProgress& progress, const ConflictOptions& conflicts)
{
    const int records = grid.recordCount();
    session.coverRecords(records);
    HolderIndex holders;
    platform::OpenFolders folders;
    const UndoContext undo{conflicts, holders, folders};
    GridWalk walk(grid, progress, records);
    for (int i = 0; i < records; ++i) {
        if (walk.stopBefore(i))
            return;
        // The bar gives back what the run counted for this record.
        if (session.uncountProcessed(i))
            walk.advance(-1);
        const FileRow& row = grid.record(i);
        if (row.renamedByLastRun || !row.originalName.isEmpty()) {
            QString reason;
            if (undoOneRow(grid, i, undo, reason)) {
                clearUndoState(grid.recordForEdit(i));
            } else {
                const FileRow& failed = grid.record(i);
                session.failures.push_back({QString(), failed.folderPath, failed.sourceName, failed.date.text(),
                                            failed.originalName, reason});
            }
            grid.noteChanged(i);
        }
        FileRow& edited = grid.recordForEdit(i);
        if (edited.statusColor == StatusColor::Red) {
            edited.statusText = StatusText::Waiting;
            edited.statusColor = StatusColor::Blue;
            // A failed row shows the pattern's name again, not a numbered one.
            if (!edited.renamedByLastRun && edited.originalName.isEmpty() && !edited.plannedName.isEmpty()) {
                edited.newName = edited.plannedName;
                edited.plannedName.clear();
            }
            grid.noteChanged(i);
        }
    }
}

}  // namespace

QString msgUndoStopped()
{
    return QStringLiteral("Process is not completed.\r\nSome of the files are still renamed.");
}

QString msgChangedSinceRun() { return QStringLiteral("the file changed since the run"); }

QString msgUndoFailed(int count) { return QStringLiteral("Undo failed for %1 file(s)").arg(count); }

CommandOutcome undoLastRun(FileGrid& grid, RunSession& session, const CommandProgress& progress,
                           const ConflictOptions& conflicts)
{
    return runCancellable([&] {
        session.clearReports();
        undoRows(grid, session, progress, conflicts);
        return CommandOutcome::Completed;
    });
}

void announceUndoEnd(CommandOutcome outcome, const RunSession& session)
{
    if (outcome == CommandOutcome::Cancelled)
        prompts().message(msgUndoStopped(), MsgIcon::Exclamation, MsgButtons::Ok);
    else if (outcome == CommandOutcome::Completed && !session.failures.empty())
        prompts().message(msgUndoFailed(static_cast<int>(session.failures.size())), MsgIcon::Critical,
                          MsgButtons::Ok);
}

}  // namespace brindle
