#pragma once
// The Rename command: every checked row not renamed by the last run is
// renamed in place, or copied or moved under its new name into the output
// folder; conflicts are resolved, each row keeps what undo needs, failures and
// numbered names are listed for the report windows.
//
// The window's handlers only read their controls and call these.

#include <functional>

#include "app/command_context.h"
#include "renaming/reports.h"
#include "renaming/run_options.h"

namespace brindle {

class FileGrid;

// The Rename button: nothing without display rows; "Please select output
// folder" when a copy or move has no output folder; else mode 6 and the run.
// An unexpected error is reported and the window goes to mode 9.
void RenameCommand(FileGrid& grid, const RunOptions& options, RunSession& session,
                   const CommandContext& ctx, const ShowReport& showReport);

// The run with its status texts, its closing mode (8 done, 9 cancelled) and,
// after a completed run, the failure and then the conflict report when they
// hold rows. True when every record was visited.
bool fRename(FileGrid& grid, const RunOptions& options, RunSession& session,
             const CommandContext& ctx, const ShowReport& showReport);

// The loop over the records in record order; pumps events every
// max(1, records / 300) records and stops at a cancel request.
void RunRename(FileGrid& grid, const RunOptions& options, RunSession& session,
               const CommandContext& ctx);

// The Cancel button: asks the running command to stop at its next pump point,
// then gives the keyboard focus to a button without an action of its own.
void CancelCommand(const std::function<void()>& focusIdleButton);

// Texts of the command.
QString msgSelectOutputFolder();  // "Please select output folder"
QString msgRenameStopped();       // "Process is not completed." CR LF "Some of the files have been renamed."

}  // namespace brindle
