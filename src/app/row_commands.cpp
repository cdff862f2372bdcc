#include "app/row_commands.h"

#include "app/error.h"
#include "app/shell.h"

namespace brindle {

bool isRowCommand(int id) { return id >= kCmdOpenInExplorer && id <= kCmdProperties; }

bool RunRowCommand(int id, const QString& rowPath)
{
    return errGuard("mMain.RunRowCommand(id,rowPath)", [&] { return errValues(id, rowPath); }, [&] {
        switch (id) {
        case kCmdOpenInExplorer:
            OpenInExplorerList(rowPath);
            return true;
        case kCmdExecute:
            ExecuteFile(rowPath);
            return true;
        case kCmdProperties:
            ShowFileProperties(rowPath);
            return true;
        default:
            return false;
        }
    });
}

}  // namespace brindle
