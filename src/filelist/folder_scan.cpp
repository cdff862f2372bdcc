#include "filelist/folder_scan.h"

#include "app/messages.h"

#include "app/error.h"
#include "platform/file_types.h"
#include "platform/local_time.h"
#include "platform/names.h"

#include <vector>

namespace brindle {

QString Spliting(const QString& sFullPath, const QString& point)
{
    const qsizetype at = sFullPath.lastIndexOf(point);
    if (point.isEmpty() || at < 0)
        return QString();
    return QLatin1Char('.') + sFullPath.mid(at + point.size());
}

const QString& FileTypeNames::GetFileType(const QString& ElementName)
{
    return errGuard(
        "mScanCD.GetFileType(ElementName)", [&] { return errValues(ElementName); },
        [&]() -> const QString& {
            if (lastType_) {
                const qsizetype at = ElementName.lastIndexOf(QLatin1Char('.'));
                const QStringView tail = at < 0 ? QStringView() : QStringView(ElementName).mid(at);
                if (tail == QStringView(lastExt_))
                    return *lastType_;
            }
            const QString ext = Spliting(ElementName, QStringLiteral("."));
            auto it = byExtension_.constFind(ext);
            if (it == byExtension_.constEnd()) {
                QString type = platform::extensionDescription(ext);
                if (type.isEmpty())
                    type = ext.isEmpty() ? lngFile : ext.mid(1).toUpper() + QLatin1Char(' ') + lngFile;
                it = byExtension_.insert(ext, type);
            }
            // Taken after any insert, which may move the hash's entries.
            lastExt_ = ext;
            lastType_ = &*it;
            return *it;
        });
}

LocalStamp SysToVBTime(int64_t unixSecs)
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

void FolderScan::ShowDir3_FillPreview(const QString& pParentName, const QString& sParentPath)
{
    platform::FolderId root;
    if (platform::folderIdOf(sParentPath, root))
        entered_.insert(root);
    scanFolder(pParentName, sParentPath);
    showCount();
}

void FolderScan::scanFolder(const QString& pParentName, const QString& sParentPath)
{
    errGuard(
        "mScanCD.ShowDir3_FillPreview(pParentName,sParentPath)",
        [&] { return errValues(pParentName, sParentPath); },
        [&] {
            // The whole folder is read and closed before anything is entered.
            std::vector<platform::FolderEntry> entries;
            if (!platform::listFolder(sParentPath, true, entries))
                return;
            for (const platform::FolderEntry& e : entries) {
                if (filesFound_ % 97 == 0)
                    pumpEvents();
                if (gCancel)
                    return;
                if (e.isFolder) {
                    if (subfolders_ && entered_.insert(e.id).second)
                        scanFolder(e.name, sParentPath + e.name + platform::kSep);
                    continue;
                }
                const bool include = includeBlank_ || include_.matches(e.name);
                const bool exclude = !excludeBlank_ && exclude_.matches(e.name);
                if (!include || exclude)
                    continue;
                ++filesFound_;
                grid_.AddRecord(pParentName, sParentPath, e.name, SysToVBTime(e.mtime),
                                static_cast<double>(e.size), types_.GetFileType(e.name));
            }
        });
}

}  // namespace brindle
