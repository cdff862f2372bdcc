/*
 * Answers drive, special-folder and registry questions from the platform's mounts and folder
 * lists. checkPathForShell and driveProblemMessage share driveProblem's checks; the first adds an
 * existence test and a message box. Each scope records its argument values for error reports.
 */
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
    // The checks run in a fixed order: no mount gives msgDriveNotPresent before readiness is
    // tested.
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
    const ErrorScope scope("mMain.FileManager(pName)", [&] { return errValues(path); });
    QString problem = driveProblem(path);
    // Existence is tested only once the drive checks pass.
    if (problem.isEmpty() && !folderExists(path))
        problem = msgFileNotFound;
    if (problem.isEmpty())
        return true;
    prompts().message(problem, MsgIcon::Critical, MsgButtons::Ok);
    return false;
}

QString driveProblemMessage(const QString& path)
{
    const ErrorScope scope("mMain.FileManager3(pName)", [&] { return errValues(path); });
    return driveProblem(path);
}

QStringList driveNames()
{
    const ErrorScope scope("DriveStuff.GetDriveNames");
    return platform::mountRoots();
}

std::optional<QString> driveInfo(const QString& driveRoot, int16_t infoType)
{
    const ErrorScope scope("DriveStuff.GetDriveInfo(strDrive,iType)",
                           [&] { return errValues(driveRoot, static_cast<int>(infoType)); });
    // Only the label is answered; every other type gives no value.
    if (infoType != kDriveInfoLabel)
        return std::nullopt;
    return platform::volumeLabel(driveRoot);
}

QString specialFolder(intptr_t /*owner*/, int32_t id)
{
    try {
        // Any id other than kFolderDocuments falls through to "", and an exception from the lookup
        // is dropped.
        if (id == kFolderDocuments)
            return platform::documentsFolder();
    } catch (...) {
        // Asking for a folder never fails: no answer is the answer "".
        forgetCaughtError();
    }
    return QString();
}

QStringList protectedSystemFolders()
{
    return platform::systemFolders();
}

QString machineRegistryValue(const QString& keyPath, const QString& valueName)
{
    const ErrorScope scope("mRegistryQuery.GetString(strPath,strValue)", [&] { return errValues(keyPath, valueName); });
    // The scope only records its arguments; the value is always "".
    return QString();
}

}  // namespace brindle
