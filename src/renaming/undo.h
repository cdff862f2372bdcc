#pragma once
// The Undo command: reverses the last rename run row by row from the undo
// state the run left in each row, then clears that state.

#include "app/command_context.h"
#include "renaming/reports.h"
#include "renaming/conflict_options.h"

namespace brindle {

class FileGrid;

// The Undo button. Mode 7 while it runs, 10 when done (with "Undo failed for
// N file(s)" when some reversal failed), 11 when cancelled or after an
// unexpected error (which is reported). The conflict options give the
// numbered names under which a file that holds a former name is moved aside.
void UndoCommand(FileGrid& grid, RunSession& session, const CommandContext& ctx,
                 const ConflictOptions& conflicts);

QString msgUndoStopped();  // "Process is not completed." CR LF "Some of the files are still renamed."
QString msgUndoFailed(int count);  // "Undo failed for N file(s)"

}  // namespace brindle
