#include "app/row_commands.h"

#include "app/error.h"
#include "app/shell.h"

namespace brindle {

int rowCommandId(RowCommand command)
{
    switch (command) {
    case RowCommand::OpenInExplorer: return kCmdOpenInExplorer;
    case RowCommand::Execute: return kCmdExecute;
    case RowCommand::Properties: return kCmdProperties;
    }
    return 0;
}

std::optional<RowCommand> rowCommandFromId(int id)
{
    switch (id) {
    case kCmdOpenInExplorer: return RowCommand::OpenInExplorer;
    case kCmdExecute: return RowCommand::Execute;
    case kCmdProperties: return RowCommand::Properties;
    default: return std::nullopt;
    }
}

void runRowCommand(RowCommand command, const QString& rowPath)
{
    errGuard("mMain.RunRowCommand(id,rowPath)", [&] { return errValues(rowCommandId(command), rowPath); }, [&] {
        switch (command) {
        case RowCommand::OpenInExplorer:
            revealInFileManager(rowPath);
            return;
        case RowCommand::Execute:
            openFileWithProgram(rowPath);
            return;
        case RowCommand::Properties:
            showFileProperties(rowPath);
            return;
        }
    });
}

bool isRowCommand(int id) { return rowCommandFromId(id).has_value(); }

bool RunRowCommand(int id, const QString& rowPath)
{
    const std::optional<RowCommand> command = rowCommandFromId(id);
    if (!command)
        return false;
    runRowCommand(*command, rowPath);
    return true;
}

}  // namespace brindle
