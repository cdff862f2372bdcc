#include "renaming/undo.h"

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

// Moves the file at currentPath back to formerPath. When that name is taken
// by another row renamed by the run (and mayMoveHolderAside), that file is
// moved aside first. The no-replace move refuses a taken name by itself, so
// the holder is looked for only then.
bool moveBack(FileGrid& grid, const FileRow& row, const QString& currentPath, const QString& formerPath,
              bool mayMoveHolderAside, const ConflictOptions& conflicts, HolderIndex& holders)
{
    if (moveFile(currentPath, formerPath))
        return true;
    if (!mayMoveHolderAside || platform::namesEqual(formerPath, currentPath) || !fileExists(formerPath))
        return false;
    QString scratch;
    moveHolderAside(grid, row.folderPath, row.originalName, true, scratch, conflicts, &holders);
    return moveFile(currentPath, formerPath);
}

// Reverses one row's operation; true when the file system did it.
bool undoOneRow(FileGrid& grid, int record, const ConflictOptions& conflicts, HolderIndex& holders)
{
    const FileRow row = grid.record(record);
    // A copy is only deleted; every other reversal gives the former name back,
    // which must be a usable name like any name the program gives.
    const bool restoresName = !row.renamedByLastRun || row.runMode != OutputMode::Copy;
    if (restoresName && !isSafeFinalName(row.originalName))
        return false;
    const QString formerPath = row.folderPath + row.originalName;
    if (!row.renamedByLastRun)
        return moveFile(row.folderPath + row.sourceName, formerPath);
    if (!row.runMode)
        return false;
    switch (*row.runMode) {
    case OutputMode::RenameInPlace: {
        return moveBack(grid, row, row.folderPath + row.newName, formerPath, true, conflicts, holders);
    }
    case OutputMode::Copy:
        return deleteFile(row.targetFolder + row.newName);
    case OutputMode::Move: {
        const bool sameFolder = platform::namesEqual(row.folderPath, row.targetFolder);
        return moveBack(grid, row, row.targetFolder + row.newName, formerPath, sameFolder, conflicts, holders);
    }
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
    r.statusText = StatusText::Waiting;
    r.statusColor = StatusColor::Blue;
}

// The loop over the records in record order; stops at a cancel request.
void undoRows(FileGrid& grid, RunSession& session, const CommandProgress& progress, const ConflictOptions& conflicts)
{
    const int records = grid.recordCount();
    session.coverRecords(records);
    HolderIndex holders;
    GridWalk walk(grid, progress, records);
    for (int i = 0; i < records; ++i) {
        if (walk.stopBefore(i))
            return;
        // The bar gives back what the run counted for this record.
        if (session.uncountProcessed(i))
            walk.advance(-1);
        const FileRow& row = grid.record(i);
        if (row.renamedByLastRun || !row.originalName.isEmpty()) {
            if (undoOneRow(grid, i, conflicts, holders)) {
                clearUndoState(grid.recordForEdit(i));
            } else {
                const FileRow& failed = grid.record(i);
                session.failures.push_back(
                    {QString(), failed.folderPath, failed.sourceName, failed.date.text(), failed.originalName});
            }
            grid.noteChanged(i);
        }
        FileRow& edited = grid.recordForEdit(i);
        if (edited.statusColor == StatusColor::Red) {
            edited.statusText = StatusText::Waiting;
            edited.statusColor = StatusColor::Blue;
            grid.noteChanged(i);
        }
    }
}

}  // namespace

QString msgUndoStopped()
{
    return QStringLiteral("Process is not completed.\r\nSome of the files are still renamed.");
}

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
