#pragma once
// The three commands that act on one grid row's file, shared by the main
// grid's context menu and the two report windows: show it in the file manager,
// open it with its program, show its properties.

#include <QString>

namespace brindle {

enum class RowCommand { OpenInFileManager, Execute, ShowProperties };

// The command's number as error reports print it (106, 107, 108).
int rowCommandId(RowCommand command);

// Runs the command on the row's current full path ("" when no record row is
// selected: the command then explains that nothing can be opened).
void runRowCommand(RowCommand command, const QString& rowPath);

}  // namespace brindle
