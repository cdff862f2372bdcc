#pragma once
// Drives, special folders and the machine-wide setting, as this platform has
// them: a path's drive is the mount that holds it (ready or not), the special
// folders are the documents folder and a fixed list of system folders, and
// there is no machine registry.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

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

// The mount points ("drive roots"), in the system's order.
QStringList driveNames();
inline constexpr int16_t kDriveInfoLabel = 2;
// With infoType kDriveInfoLabel: the volume label of the mount at driveRoot ("" is
// a label), no value when nothing readable is mounted there. Other types: no value.
std::optional<QString> driveInfo(const QString& driveRoot, int16_t infoType);

// Special-folder ids the program asks for.
inline constexpr int32_t kFolderDocuments = 0x05;
inline constexpr int32_t kFolderWindows = 0x24;
inline constexpr int32_t kFolderProgramFiles = 0x26;
// The folder's path without a trailing separator; "" when this platform has
// no such folder (the Windows and program-files folders: the system-folder
// test uses protectedSystemFolders() instead). Never raises.
QString specialFolder(intptr_t owner, int32_t id);
// The folders that the system-folder warning protects here.
QStringList protectedSystemFolders();

// A value of the machine-wide registry: there is none on this platform, so
// every key and value reads as absent ("").
QString machineRegistryValue(const QString& keyPath, const QString& valueName);

}  // namespace brindle
