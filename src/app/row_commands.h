#pragma once
// The three commands that act on one grid row's file, shared by the main
// grid's context menu and the two report windows: show it in the file manager,
// open it with its program, show its properties.

#include <QString>

#include <optional>

namespace brindle {

enum class RowCommand { OpenInExplorer, Execute, Properties };

// The menu ids of the row commands. The main grid's menu still dispatches by
// them, and error reports print them, so they stay as they are.
inline constexpr int kCmdOpenInExplorer = 106;
inline constexpr int kCmdExecute = 107;
inline constexpr int kCmdProperties = 108;

// The menu id of a command (what an error report shows for it).
int rowCommandId(RowCommand command);
// The command a menu id stands for; nothing for any other id.
std::optional<RowCommand> rowCommandFromId(int id);

// Runs the command on the row's current full path ("" when no record row is
// selected: the command then explains that nothing can be opened).
void runRowCommand(RowCommand command, const QString& rowPath);

// The same for callers that still dispatch by menu id.
bool isRowCommand(int id);
// Returns false, doing nothing, for an id that is no row command.
bool RunRowCommand(int id, const QString& rowPath);

}  // namespace brindle
