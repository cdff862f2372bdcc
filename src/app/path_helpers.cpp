#include "app/path_helpers.h"

#include "app/error.h"
#include "app/prompts.h"
#include "platform/file_system.h"
#include "platform/names.h"

namespace brindle {

namespace {

const QString kInvalidFileChars = QStringLiteral("\\/:*?\"<>|");

bool endsWithSeparator(const QString& path) { return path.endsWith(platform::kSep); }

}  // namespace

QStringList splitParts(const QString& text, const QString& delimiter)
{
    if (text.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {text};
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

bool ContainsInvalidFileChars(const QString& text)
{
    for (const QChar c : text) {
        if (kInvalidFileChars.contains(c)) {
            QStringList listed;
            for (const QChar k : kInvalidFileChars)
                listed << QString(k);
            prompts().message(QStringLiteral("A filename cannot contain any of the following characters:\r\n") +
                                  listed.join(QLatin1Char(' ')),
                              MsgIcon::Exclamation, MsgButtons::Ok);
            return true;
        }
    }
    return false;
}

QString SplitingFolder(const QString& sFullPath, const QString& point)
{
    return errGuard("mMain.SplitingFolder(sFullPath,point)", [&] { return errValues(sFullPath, point); },
                    [&] {
                        const QStringList parts = splitParts(sFullPath, point);
                        return parts.size() > 1 ? parts.last() : QString();
                    });
}

QString GetFileExt(const QString& sFullPath, const QString& point)
{
    return errGuard("mMain.GetFileExt(sFullPath,point)", [&] { return errValues(sFullPath, point); }, [&] {
        const QStringList parts = splitParts(sFullPath, point);
        return parts.size() > 1 ? parts.last() : QString();
    });
}

QString GetFileName(const QString& sFullPath, const QString& point)
{
    return errGuard("mMain.GetFileName(sFullPath,point)", [&] { return errValues(sFullPath, point); }, [&] {
        const QStringList parts = splitParts(sFullPath, point);
        if (parts.size() < 2)
            return sFullPath;
        // The name parts are joined with "." whatever the delimiter was.
        return parts.mid(0, parts.size() - 1).join(QLatin1Char('.'));
    });
}

QString GetPathWithNoSlash(const QString& sBrowse)
{
    return errGuard("mMain.GetPathWithNoSlash(sBrowse)", [&] { return errValues(sBrowse); }, [&] {
        return endsWithSeparator(sBrowse) ? sBrowse.left(sBrowse.size() - 1) : sBrowse;
    });
}

QString NormalizePath(const QString& sPath)
{
    return errGuard("mScanCD.NormalizePath(sPath)", [&] { return errValues(sPath); }, [&] {
        if (sPath.isEmpty() || endsWithSeparator(sPath))
            return sPath;
        return sPath + platform::kSep;
    });
}

bool FolderExist(const QString& folderPath)
{
    return errGuard("mScanCD.FolderExist(folderPath)", [&] { return errValues(folderPath); }, [&] {
        // The root always exists. Only it: a short relative name is looked up
        // like any other.
        if (folderPath == platform::kRoot)
            return true;
        if (endsWithSeparator(folderPath))
            return false;
        return platform::pathTaken(folderPath);
    });
}

bool FileExist(const QString& FilePath)
{
    return errGuard("mScanCD.FileExist(FilePath)", [&] { return errValues(FilePath); }, [&] {
        if (endsWithSeparator(FilePath))
            return false;
        return platform::pathTaken(FilePath);
    });
}

QString TrimAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

int64_t FileSizeWFD(int32_t plngFileSizeHigh, int32_t plngFileSizeLow)
{
    return errGuard("mCommon.FileSizeWFD(plngFileSizeHigh,plngFileSizeLow)",
                    [&] { return errValues(plngFileSizeHigh, plngFileSizeLow); }, [&] {
                        int64_t size = int64_t(uint32_t(plngFileSizeLow));
                        if (plngFileSizeHigh > 0)
                            size += int64_t(plngFileSizeHigh) << 32;
                        return size;
                    });
}

}  // namespace brindle
