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
           !name.contains(platform::kSep) && !name.contains(QChar(0));
}

int32_t MoveFile(const QString& lpExistingFileName, const QString& lpNewFileName)
{
    return errGuard("wUnicode.MoveFile(lpExistingFileName,lpNewFileName)",
                    [&] { return errValues(lpExistingFileName, lpNewFileName); },
                    [&] { return platform::moveNoReplace(lpExistingFileName, lpNewFileName) ? 1 : 0; });
}

int32_t DeleteFile(const QString& lpExistingFileName)
{
    return errGuard("wUnicode.DeleteFile(lpExistingFileName)",
                    [&] { return errValues(lpExistingFileName); },
                    [&] { return platform::deleteFileEntry(lpExistingFileName) ? 1 : 0; });
}

int32_t CopyMoveFile(const QString& lpExistingFileName, const QString& lpNewFileName,
                     int16_t outputFolderMode)
{
    return errGuard("wUnicode.CopyMoveFile(lpExistingFileName,lpNewFileName)",
                    [&] { return errValues(lpExistingFileName, lpNewFileName); }, [&] {
                        switch (outputFolderMode) {
                        case kModeRenameInPlace:
                        case kModeMove:
                            return platform::moveNoReplace(lpExistingFileName, lpNewFileName) ? 1 : 0;
                        case kModeCopy:
                            return platform::copyNoReplace(lpExistingFileName, lpNewFileName) ? 1 : 0;
                        default:
                            return 0;
                        }
                    });
}

bool CreateFolder(const QString& path)
{
    try {
        return platform::createOneFolder(path);
    } catch (...) {
        return false;
    }
}

void MakeFolderPath(const QString& path)
{
    try {
        if (path.isEmpty())
            return;
        const QStringList parts = path.split(platform::kSep);
        QString prefix;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i == 0)
                prefix = parts[0] + platform::kSep;
            else if (i == 1)
                prefix += parts[1];
            else
                prefix += platform::kSep + parts[i];
            // A relative first level ("Out/") has no mount and stops the walk.
            if (!FileManager3(prefix).isEmpty())
                return;
            if (!FolderExist(prefix))
                CreateFolder(prefix);
        }
    } catch (...) {
        // Creating output folders is best effort: the operation into a folder
        // that is still missing fails and is reported by the run.
    }
}

}  // namespace brindle
