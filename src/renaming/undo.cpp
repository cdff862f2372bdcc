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

// Moves the file at N back to its former name R. When R is taken by another
// row renamed by the run, that file is moved aside first. The no-replace move
// refuses a taken name by itself, so the holder is looked for only then.
bool moveBack(FileGrid& grid, const FileRow& row, const QString& n, const QString& r, bool mayFree,
              const ConflictOptions& conflicts, HolderIndex& holders)
{
    if (moveFile(n, r))
        return true;
    if (!mayFree || platform::namesEqual(r, n) || !fileExists(r))
        return false;
    QString scratch;
    moveHolderAside(grid, row.folderPath, row.originalName, true, scratch, conflicts, &holders);
    return moveFile(n, r);
}

// Reverses one row's operation; true when the file system did it.
bool undoOneRow(FileGrid& grid, int i, const ConflictOptions& conflicts, HolderIndex& holders)
{
    const FileRow row = grid.record(i);
    // A copy is only deleted; every other reversal gives the former name back,
    // which must be a usable name like any name the program gives.
    const bool restoresName = !row.renamedByLastRun || row.runMode != OutputMode::Copy;
    if (restoresName && !isSafeFinalName(row.originalName))
        return false;
    const QString r = row.folderPath + row.originalName;
    if (!row.renamedByLastRun)
        return moveFile(row.folderPath + row.sourceName, r);
    if (!row.runMode)
        return false;
    switch (*row.runMode) {
    case OutputMode::RenameInPlace: {
        return moveBack(grid, row, row.folderPath + row.newName, r, true, conflicts, holders);
    }
    case OutputMode::Copy:
        return deleteFile(row.targetFolder + row.newName);
    case OutputMode::Move: {
        return moveBack(grid, row, row.targetFolder + row.newName, r, platform::namesEqual(row.folderPath, row.targetFolder),
                        conflicts, holders);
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
    const int n = grid.recordCount();
    session.coverRecords(n);
    HolderIndex holders;
    GridWalk walk(grid, progress, n);
    for (int i = 0; i < n; ++i) {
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
                const FileRow& f = grid.record(i);
                session.failures.push_back({QString(), f.folderPath, f.sourceName, f.date.text(), f.originalName});
            }
            grid.noteChanged(i);
        }
        FileRow& w = grid.recordForEdit(i);
        if (w.statusColor == StatusColor::Red) {
            w.statusText = StatusText::Waiting;
            w.statusColor = StatusColor::Blue;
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
