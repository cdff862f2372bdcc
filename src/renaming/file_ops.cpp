#include "renaming/file_ops.h"

#include <QStringList>

#include "app/drives.h"
#include "app/error.h"
#include "app/path_helpers.h"
#include "platform/file_calls.h"
#include "platform/names.h"

namespace brindle {

bool isSafeFinalName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(platform::kPathSeparator) && !name.contains(QChar(0));
}

bool moveFile(const QString& sourcePath, const QString& targetPath)
{
    return errGuard("wUnicode.MoveFile(lpExistingFileName,lpNewFileName)",
                    [&] { return errValues(sourcePath, targetPath); },
                    [&] { return platform::moveNoReplace(sourcePath, targetPath); });
}

bool deleteFile(const QString& path)
{
    return errGuard("wUnicode.DeleteFile(lpExistingFileName)",
                    [&] { return errValues(path); },
                    [&] { return platform::deleteFileEntry(path); });
}

bool copyOrMoveFile(const QString& sourcePath, const QString& targetPath, OutputMode mode)
{
    return errGuard("wUnicode.CopyMoveFile(lpExistingFileName,lpNewFileName)",
                    [&] { return errValues(sourcePath, targetPath); }, [&] {
                        switch (mode) {
                        case OutputMode::RenameInPlace:
                        case OutputMode::Move:
                            return platform::moveNoReplace(sourcePath, targetPath);
                        case OutputMode::Copy:
                            return platform::copyNoReplace(sourcePath, targetPath);
                        default:
                            return false;
                        }
                    });
}

bool createFolder(const QString& path)
{
    try {
        return platform::createOneFolder(path);
    } catch (...) {
        return false;
    }
}

void createMissingFolders(const QString& path)
{
    try {
        if (path.isEmpty())
            return;
        const QStringList parts = path.split(platform::kPathSeparator);
        QString prefix;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i == 0)
                prefix = parts[0] + platform::kPathSeparator;
            else if (i == 1)
                prefix += parts[1];
            else
                prefix += platform::kPathSeparator + parts[i];
            // A relative first level ("Out/") has no mount and stops the walk.
            if (!driveProblemMessage(prefix).isEmpty())
                return;
            if (!folderExists(prefix))
                createFolder(prefix);
        }
    } catch (...) {
        // Creating output folders is best effort: the operation into a folder
        // that is still missing fails and is reported by the run.
    }
}

}  // namespace brindle
