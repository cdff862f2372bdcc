#include "app/drives.h"

#include "app/error.h"
#include "app/messages.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "platform/mounts.h"
#include "platform/system_folders.h"

namespace brindle {

namespace {

// The text of the first failing drive check, "" when both pass.
QString driveProblem(const QString& path)
{
    const platform::MountState m = platform::mountOf(path);
    if (!m.found)
        return lngDriveNotPresent;
    if (!m.ready)
        return lngNoDisk;
    return QString();
}

}  // namespace

bool FileManager(const QString& pName)
{
    return errGuard("mMain.FileManager(pName)", [&] { return errValues(pName); }, [&] {
        QString problem = driveProblem(pName);
        if (problem.isEmpty() && !FolderExist(pName))
            problem = lngFileNotFound;
        if (problem.isEmpty())
            return true;
        prompts().message(problem, MsgIcon::Critical, MsgButtons::Ok);
        return false;
    });
}

QString FileManager3(const QString& pName)
{
    return errGuard("mMain.FileManager3(pName)", [&] { return errValues(pName); },
                    [&] { return driveProblem(pName); });
}

QStringList GetDriveNames()
{
    return errGuard("DriveStuff.GetDriveNames", [] { return platform::mountRoots(); });
}

std::optional<QString> GetDriveInfo(const QString& strDrive, int16_t iType)
{
    return errGuard("DriveStuff.GetDriveInfo(strDrive,iType)",
                    [&] { return errValues(strDrive, static_cast<int>(iType)); },
                    [&]() -> std::optional<QString> {
                        if (iType != kDriveInfoLabel)
                            return std::nullopt;
                        return platform::volumeLabel(strDrive);
                    });
}

QString GetSpecialFolder(intptr_t /*owner*/, int32_t id)
{
    try {
        if (id == kFolderDocuments)
            return platform::documentsFolder();
    } catch (...) {
        // Asking for a folder never fails: no answer is the answer "".
    }
    return QString();
}

QStringList SystemFolders()
{
    return platform::systemFolders();
}

QString GetString(const QString& strPath, const QString& strValue)
{
    return errGuard("mRegistryQuery.GetString(strPath,strValue)",
                    [&] { return errValues(strPath, strValue); }, [] { return QString(); });
}

}  // namespace brindle
