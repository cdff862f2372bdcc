#pragma once
// The Rename command: every checked row not renamed by the last run is
// renamed in place, or copied or moved under its new name into the output
// folder; conflicts are resolved, each row keeps what undo needs, failures and
// numbered names are listed for the report windows.
//
// The window's handlers only read their controls and call these.

#include "app/command_progress.h"
#include "app/long_command.h"
#include "renaming/reports.h"
#include "renaming/run_options.h"

namespace brindle {

class FileGrid;

// Checks before a run, under the Rename button's handler: false, doing
// nothing, without display rows; false after "Please select output folder"
// when a copy or move has no output folder.
bool renameCanStart(const FileGrid& grid, const RunOptions& options);

// The run's work: shows "Renaming " with the bar over the records, empties the
// reports, then renames every checked row not renamed by the last run
// (renameRows). Completed when every record was visited, Cancelled when a
// cancel request stopped it. Errors pass on.
CommandOutcome renameCheckedFiles(FileGrid& grid, const RunOptions& options, RunSession& session,
                                  const CommandProgress& progress);

// First checks every name the run keeps (renaming/kept_names.h), letting
// events through meanwhile; then the loop over the records in record order,
// which pumps events every max(1, records / 300) records. Stops at a cancel
// request.
void renameRows(FileGrid& grid, const RunOptions& options, RunSession& session, const CommandProgress& progress);

// What the user is told once a run has ended and the window shows its closing
// mode: a cancelled run says that some files are renamed; a completed one
// shows the failure report, then the conflict report, each only when it holds
// rows.
void announceRenameEnd(CommandOutcome outcome, const RunSession& session, const ShowReport& showReport);

// Texts of the command.
QString msgSelectOutputFolder();  // "Please select output folder"
// Reasons in the failure report.
QString msgChangedSinceListed();  // "the file changed since it was listed"
QString msgRelativeLinkMoved();   // "a link with a relative target cannot move to another folder"
QString msgUnusableName();        // "the new name is not a usable file name"
QString msgNotAFullPath();        // "the folder is not a full path"
QString msgNameTaken();           // "the new name is taken"
QString msgFolderChanged();       // "the folder was moved or replaced since it was listed"
// Why the file system refused an operation, from its error code: a taken name
// as msgNameTaken, else the system's own words.
QString refusalReason(int code);
QString msgRenameStopped();       // "Process is not completed." CR LF "Some of the files have been renamed."

}  // namespace brindle
