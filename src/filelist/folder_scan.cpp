#include "filelist/folder_scan.h"

#include "app/messages.h"

#include "app/error.h"
#include "platform/file_types.h"
#include "platform/local_time.h"
#include "platform/names.h"

#include <vector>

namespace brindle {

QString extensionWithDot(const QString& name, const QString& delimiter)
{
    const qsizetype at = name.lastIndexOf(delimiter);
    if (delimiter.isEmpty() || at < 0)
        return QString();
    return QLatin1Char('.') + name.mid(at + delimiter.size());
}

const QString& FileTypeNames::typeOf(const QString& fileName)
{
    return errGuard(
        "mScanCD.GetFileType(ElementName)", [&] { return errValues(fileName); },
        [&]() -> const QString& {
            if (lastType_) {
                const qsizetype at = fileName.lastIndexOf(QLatin1Char('.'));
                const QStringView tail = at < 0 ? QStringView() : QStringView(fileName).mid(at);
                if (tail == QStringView(lastExt_))
                    return *lastType_;
            }
            const QString ext = extensionWithDot(fileName, QStringLiteral("."));
            auto it = byExtension_.constFind(ext);
            if (it == byExtension_.constEnd()) {
                QString type = platform::extensionDescription(ext);
                if (type.isEmpty())
                    type = ext.isEmpty() ? msgFile : ext.mid(1).toUpper() + QLatin1Char(' ') + msgFile;
                it = byExtension_.insert(ext, type);
            }
            // Taken after any insert, which may move the hash's entries.
            lastExt_ = ext;
            lastType_ = &*it;
            return *it;
        });
}

LocalStamp localStampOf(int64_t unixSecs)
{
    platform::LocalParts p;
    if (!platform::localTimeOf(unixSecs, p) || p.year < 1 || p.year > 9999)
        return {};
    return LocalStamp::fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

FolderScan::FolderScan(FileGrid& grid, const ScanOptions& options, const CommandProgress& progress)
    : grid_(grid),
      progress_(progress),
      include_(options.includeMask),
      exclude_(options.excludeMask),
      includeBlank_(maskIsBlank(options.includeMask)),
      excludeBlank_(maskIsBlank(options.excludeMask)),
      subfolders_(options.subfolders)
{
}

void FolderScan::showCount()
{
    if (filesFound_ == countShown_)
        return;
    countShown_ = filesFound_;
    progress_.showFileCount(QStringLiteral("Total %1 files").arg(filesFound_));
}

void FolderScan::pumpEvents()
{
    // The count only shows when events are processed, so it is written here and at
    // the end rather than once per file.
    showCount();
    progress_.runPendingEvents();
}

void FolderScan::scanTree(const QString& folderName, const QString& folderPath)
{
    platform::FileId root;
    if (platform::folderIdOf(folderPath, root))
        entered_.insert(root);
    scanFolder(folderName, folderPath);
    showCount();
}

void FolderScan::scanFolder(const QString& folderName, const QString& folderPath)
{
    errGuard(
        "mScanCD.ShowDir3_FillPreview(pParentName,sParentPath)",
        [&] { return errValues(folderName, folderPath); },
        [&] {
            // The whole folder is read and closed before anything is entered.
            std::vector<platform::FolderEntry> entries;
            if (!platform::listFolder(folderPath, true, entries))
                return;
            for (const platform::FolderEntry& e : entries) {
                if (filesFound_ % 97 == 0)
                    pumpEvents();
                if (gCancel)
                    return;
                if (e.isFolder) {
                    if (subfolders_ && entered_.insert(e.id).second)
                        scanFolder(e.name, folderPath + e.name + platform::kPathSeparator);
                    continue;
                }
                const bool include = includeBlank_ || include_.matches(e.name);
                const bool exclude = !excludeBlank_ && exclude_.matches(e.name);
                if (!include || exclude)
                    continue;
                ++filesFound_;
                grid_.appendRecord(folderName, folderPath, e.name, localStampOf(e.mtime),
                                e.size, types_.typeOf(e.name), e.entryId);
            }
        });
}

}  // namespace brindle
