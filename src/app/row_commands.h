#pragma once
// The three commands that act on one grid row's file, shared by the main
// grid's context menu and the two report windows: show it in the file manager,
// open it with its program, show its properties.

#include <QString>

namespace brindle {

inline constexpr int kCmdOpenInExplorer = 106;
inline constexpr int kCmdExecute = 107;
inline constexpr int kCmdProperties = 108;

bool isRowCommand(int id);
// Runs the row command with the row's current full path ("" when no record
// row is selected: the command then explains that nothing can be opened).
// Returns false, doing nothing, for any other id.
bool RunRowCommand(int id, const QString& rowPath);

}  // namespace brindle
