/*
 * Gives each row command its number for error reports and passes the command, with the row's path,
 * to the matching shell function, which checks the path itself.
 */
#include "app/row_commands.h"

#include "app/error.h"
#include "app/shell.h"

namespace brindle {

int rowCommandId(RowCommand command)
{
    switch (command) {
    case RowCommand::OpenInFileManager: return 106;
    case RowCommand::Execute: return 107;
    case RowCommand::ShowProperties: break;
    }
    // ShowProperties breaks out of the switch to this return, so every path through the function
    // ends in a value.
    return 108;
}

void runRowCommand(RowCommand command, const QString& rowPath)
{
    const ErrorScope scope("mMain.RunRowCommand(id,rowPath)",
                           [&] { return errValues(rowCommandId(command), rowPath); });
    switch (command) {
    case RowCommand::OpenInFileManager:
        revealInFileManager(rowPath);
        return;
    case RowCommand::Execute:
        openFileWithProgram(rowPath);
        return;
    case RowCommand::ShowProperties:
        showFileProperties(rowPath);
        return;
    }
}

}  // namespace brindle
