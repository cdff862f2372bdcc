#pragma once
// Drives and the documents folder, as this platform has them: a path's drive
// is the mount that holds it (ready or not).

#include <QString>

namespace brindle {

// Checks before a path goes to the shell: a mount holds it, that mount is
// ready, and the path exists (by folderExists: the root always does, a path
// ending in a separator does not). Shows the first failing check in a
// critical message box (msgDriveNotPresent, msgNoDisk, msgFileNotFound) and
// returns false.
bool checkPathForShell(const QString& path);
// The same drive checks without the existence test and without a box: the
// message of the first failing check, "" when they pass.
QString driveProblemMessage(const QString& path);

// The user's documents folder, where the error report is to be kept, without a
// trailing separator (the home folder when the desktop names none). Never
// raises: a folder that cannot be found is "".
QString documentsFolderPath();

}  // namespace brindle
