#include "renaming/undo.h"

#include <algorithm>
#include <cerrno>

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "filelist/file_grid.h"
#include "platform/created_folders.h"
#include "platform/folder_case.h"
#include "platform/names.h"
#include "renaming/conflicts.h"
#include "renaming/file_ops.h"
#include "filelist/grid_walk.h"
#include "renaming/rename_run.h"

namespace brindle {

namespace {

// What one undo works with besides the grid.
struct UndoContext {
    const ConflictOptions& conflicts;
    HolderIndex& holders;
    platform::OpenFolders& folders;
    SharedFileMarks& marks;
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
    const platform::FileId before = row.renamedByLastRun ? row.resultId : row.listedId;
    platform::FileId landed = before;
    const auto moved = [&] {
        if (!moveFile(undo.folders, currentFolder, currentName, folder, former, &landed))
            return false;
        undo.marks.renew(grid, before, landed);
        grid.recordForEdit(record).listedId = landed;
        return true;
    };
    if (moved())
        return true;
    if ((folder == currentFolder && platform::sameNameIn(undo.folders, folder, former, currentName)) ||
        !fileExists(folder + former))
        return false;
    QString scratch;
    moveHolderAside(grid, undo.folders, folder, former, true, 0, scratch, undo.conflicts, &undo.holders,
                    &undo.marks);
    return moved();
}

// Reverses one row's operation; true when the file system did it. A file that
// is no longer the one the run left (or moved aside) is not touched: the row
// fails, and `reason` says why (it stays empty when the file system refused:
// errno then tells).
bool undoOneRow(FileGrid& grid, int record, const UndoContext& undo, QString& reason)
{
    const FileRow row = grid.record(record);
    // A copy is only deleted; every other reversal gives the former name back,
    // which must be a usable name like any name the program gives.
    const bool restoresName = !row.renamedByLastRun || row.runMode != OutputMode::Copy;
    if (restoresName && !isSafeFinalName(row.originalName)) {
        reason = msgUnusableName();
        return false;
    }
    const QString& currentFolder = row.currentFolder();
    const QString& currentName = row.renamedByLastRun ? row.newName : row.sourceName;
    const platform::FileId& expected = row.renamedByLastRun ? row.resultId : row.listedId;
    // A name the run left as it was is not touched, so it is not checked
    // either: nothing to move back.
    if (row.renamedByLastRun && row.runMode && *row.runMode != OutputMode::Copy &&
        currentFolder == row.folderPath && currentName == row.originalName)
        return true;
    if (!folderStillListed(undo.folders, currentFolder) ||
        (restoresName && !folderStillListed(undo.folders, row.folderPath))) {
        reason = msgFolderChanged();
        return false;
    }
    platform::FileId found;
    if (!holdsFile(undo.folders, currentFolder, currentName, expected, nullptr, &found)) {
        // Without a birth time, writing to a copy changes its change time:
        // the same object with other content is still the edited copy.
        const bool editedCopy = row.renamedByLastRun && row.runMode == OutputMode::Copy &&
                                !expected.hasBirthTime() && found == expected &&
                                !platform::sameContentOver(expected, found);
        reason = editedCopy ? msgCopyChangedSinceRun() : msgChangedSinceRun();
        return false;
    }
    if (!row.renamedByLastRun)
        return moveBack(grid, record, currentFolder, currentName, undo);
    if (!row.runMode) {
        reason = msgChangedSinceRun();
        return false;
    }
    switch (*row.runMode) {
    case OutputMode::RenameInPlace:
    case OutputMode::Move:
        return moveBack(grid, record, currentFolder, currentName, undo);
    case OutputMode::Copy:
        // A copy written to since the run holds the user's work: it stays.
        if (!platform::sameContentOver(row.resultId, found)) {
            reason = msgCopyChangedSinceRun();
            return false;
        }
        return deleteFile(undo.folders, currentFolder, currentName);
    default:
        reason = msgChangedSinceRun();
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

void recordFailure(FileGrid& grid, int record, RunSession& session, const QString& reason)
{
    const FileRow& failed = grid.record(record);
    session.failures.push_back(
        {QString(), failed.folderPath, failed.sourceName, failed.date.text(), failed.originalName, reason});
}

// Removes the folders the run created that are empty again, deepest first;
// those still holding something stay listed for a later undo, those gone or
// replaced since are forgotten.
void removeCreatedFolders(std::vector<platform::CreatedFolder>& created)
{
    using platform::CreatedFolder;
    std::sort(created.begin(), created.end(),
              [](const CreatedFolder& a, const CreatedFolder& b) { return a.path.size() > b.path.size(); });
    created.erase(std::remove_if(created.begin(), created.end(),
                                 [](const CreatedFolder& c) {
                                     return platform::removeEmptyFolder(c.path, c.id) || errno == ENOENT ||
                                            errno == ESTALE;
                                 }),
                  created.end());
}

// The loop over the records in record order; stops at a cancel request. A row
// whose former name is held by a folder the run created is tried again once
// the created folders that are empty again are gone.
void undoRows(FileGrid& grid, RunSession& session, const CommandProgress& progress, const ConflictOptions& conflicts)
{
    const int records = grid.recordCount();
    session.coverRecords(records);
    HolderIndex holders;
    // The listed folders and those the runs wrote into: none is followed
    // through a link put in its place since.
    platform::ListedFolders known = grid.listedFolders();
    known.insert(grid.runFolders().written);
    std::vector<platform::CreatedFolder>& created = grid.runFolders().created;
    platform::OpenFolders folders(&known);
    SharedFileMarks marks;
    const UndoContext undo{conflicts, holders, folders, marks};
    GridWalk walk(grid, progress, records);
    std::vector<std::pair<int, int>> waiting;  // rows refused while the run's folders stand, and why
    bool cancelled = false;
    for (int i = 0; i < records; ++i) {
        if (walk.stopBefore(i)) {
            cancelled = true;
            break;
        }
        // The bar gives back what the run counted for this record.
        if (session.uncountProcessed(i))
            walk.advance(-1);
        const FileRow& row = grid.record(i);
        if (row.renamedByLastRun || !row.originalName.isEmpty()) {
            QString reason;
            const bool undone = undoOneRow(grid, i, undo, reason);
            const int code = errno;
            if (undone)
                clearUndoState(grid.recordForEdit(i));
            else if (reason.isEmpty() && !created.empty())
                waiting.emplace_back(i, code);
            else
                recordFailure(grid, i, session, reason.isEmpty() ? refusalReason(code) : reason);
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
    if (!cancelled)
        removeCreatedFolders(created);
    for (const auto& [i, firstCode] : waiting) {
        QString reason;
        const bool undone = !cancelled && undoOneRow(grid, i, undo, reason);
        const int code = cancelled ? firstCode : errno;
        if (undone)
            clearUndoState(grid.recordForEdit(i));
        else
            recordFailure(grid, i, session, reason.isEmpty() ? refusalReason(code) : reason);
        grid.noteChanged(i);
    }
    if (!cancelled && !waiting.empty())
        removeCreatedFolders(created);
    // The run is taken back whole: its folders are no longer this list's
    // business, and a later run's undo leaves them alone, emptied or not.
    if (!cancelled && session.failures.empty())
        grid.runFolders() = {};
}

}  // namespace

QString msgUndoStopped()
{
    return QStringLiteral("Process is not completed.\r\nSome of the files are still renamed.");
}

QString msgChangedSinceRun() { return QStringLiteral("the file changed since the run"); }
QString msgCopyChangedSinceRun() { return QStringLiteral("the copy was changed since the run"); }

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
