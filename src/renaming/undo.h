#pragma once
// The Undo command: reverses the last rename run row by row from the undo
// state the run left in each row, then clears that state.

#include "app/command_progress.h"
#include "app/long_command.h"
#include "renaming/reports.h"
#include "naming/conflict_options.h"

namespace brindle {

class FileGrid;

// The Undo command's work: reverses the last run row by row (undoOneRow)
// and clears each reversed row's undo state; a row whose reversal failed keeps
// it and is listed in the session's failures. Completed when every record was
// visited, Cancelled when a cancel request stopped it. The conflict options
// give the numbered names under which a file that holds a former name is moved
// aside. Errors pass on.
CommandOutcome undoLastRun(FileGrid& grid, RunSession& session, const CommandProgress& progress,
                           const ConflictOptions& conflicts);

// What the user is told once an undo has ended and the window shows its
// closing mode: a cancelled undo says that some files are still renamed; a
// completed one with failed rows says "Undo failed for N file(s)".
void announceUndoEnd(CommandOutcome outcome, const RunSession& session);

QString msgUndoStopped();  // "Process is not completed." CR LF "Some of the files are still renamed."
QString msgUndoFailed(int count);  // "Undo failed for N file(s)"
// Reasons in the failure report.
QString msgChangedSinceRun();      // "the file changed since the run"
QString msgCopyChangedSinceRun();  // "the copy was changed since the run"

}  // namespace brindle
