#include "app/drives.h"

#include "app/error.h"
#include "app/messages.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "platform/mounts.h"

namespace brindle {

namespace {

// The text of the first failing drive check, "" when both pass.
QString driveProblem(const QString& path)
{
    const platform::MountState m = platform::mountOf(path);
    if (!m.found)
        return msgDriveNotPresent;
    if (!m.ready)
        return msgNoDisk;
    return QString();
}

}  // namespace

bool checkPathForShell(const QString& path)
{
    return errGuard("mMain.FileManager(pName)", [&] { return errValues(path); }, [&] {
        QString problem = driveProblem(path);
        if (problem.isEmpty() && !folderExists(path))
            problem = msgFileNotFound;
        if (problem.isEmpty())
            return true;
        prompts().message(problem, MsgIcon::Critical, MsgButtons::Ok);
        return false;
    });
}

QString driveProblemMessage(const QString& path)
{
    return errGuard("mMain.FileManager3(pName)", [&] { return errValues(path); },
                    [&] { return driveProblem(path); });
}

QString documentsFolderPath()
{
    try {
        return platform::documentsFolder();
    } catch (...) {
        // Asking for a folder never fails: no answer is the answer "".
    }
    return QString();
}

}  // namespace brindle
