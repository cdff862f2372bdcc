#include "filelist/folder_scan.h"

#include "app/messages.h"

#include "app/error.h"
#include "app/path_helpers.h"
#include "filelist/system_folder.h"
#include "filelist/work_pool.h"
#include "platform/file_types.h"
#include "platform/local_time.h"
#include "platform/names.h"
#include "platform/system_folders.h"

#include <atomic>
#include <deque>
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
    return typeOf(fileName, platform::NameTail::of(fileName));
}

const QString& FileTypeNames::typeOf(const QString& fileName, const platform::NameTail& tail)
{
    if (tail.packed()) {
        for (const RecentType& r : recent_) {
            if (r.tail == tail)
                return *r.type;
        }
    }
    // Only a new extension can fail (memory, the desktop's lookup).
    return errGuard(
        "mScanCD.GetFileType(ElementName)", [&] { return errValues(fileName); },
        [&]() -> const QString& {
            const QString ext = tail.length == 0 ? QString() : fileName.right(qsizetype(tail.length));
            auto it = byExtension_.find(ext);
            if (it == byExtension_.end()) {
                QString type = platform::extensionDescription(ext);
                if (type.isEmpty())
                    type = ext.isEmpty() ? msgFile : ext.mid(1).toUpper() + QLatin1Char(' ') + msgFile;
                it = byExtension_.emplace(ext, type).first;
            }
            if (tail.packed()) {
                if (recent_.size() < kRecentTypes)
                    recent_.push_back({tail, &it->second});
                else
                    recent_[nextRecent_++ % kRecentTypes] = {tail, &it->second};
            }
            return it->second;
        });
}

LocalStamp localStampOf(int64_t unixSecs)
{
    platform::LocalParts p;
    if (!platform::localTimeOf(unixSecs, p))
        return {};
    return localStampOf(p);
}

LocalStamp localStampOf(const platform::LocalParts& p)
{
    if (p.year < 1 || p.year > 9999)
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
      subfolders_(options.subfolders),
      leaveOutLinkedSystemFolders_(options.leaveOutLinkedSystemFolders)
{
}

void FolderScan::showCount(bool atEnd)
{
    if (filesFound_ == countShown_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!atEnd && countShown_ >= 0 && now - countShownAt_ < kCountInterval)
        return;
    countShown_ = filesFound_;
    countShownAt_ = now;
    progress_.showFileCount(QStringLiteral("Total %1 files").arg(filesFound_));
}

void FolderScan::pumpEvents()
{
    // The count only shows when events are processed, so it is written here and at
    // the end rather than once per file.
    sincePump_ = 0;
    showCount();
    progress_.runPendingEvents();
}

bool FolderScan::worked(int64_t& counter, int64_t entries)
{
    // Never more than kEntriesPerPump entries between two pumps.
    if (sincePump_ > 0 && sincePump_ + entries > kEntriesPerPump)
        pumpEvents();
    counter += entries;
    sincePump_ += entries;
    if (sincePump_ >= kEntriesPerPump)
        pumpEvents();
    return !gCancel;
}

bool FolderScan::linkedFolderAllowed(const QString& subfolder)
{
    const QString real = platform::realPath(subfolder);
    if (systemFoldersConcerned(subfolder, real, platform::systemFolders()).isEmpty())
        return true;
    leftOut_.linkedSystemFolders << QStringLiteral("%1 (%2)").arg(withoutTrailingSeparator(subfolder), real);
    return false;
}

void FolderScan::scanTree(const QString& folderName, const QString& folderPath)
{
    platform::FileId root;
    if (platform::folderIdOf(folderPath, root)) {
        entered_.insert(root);
        grid_.addListedFolder(folderPath, {root, false});
    }
    scanFolder(folderName, folderPath);
    showCount(true);
}

bool FolderScan::readFolder(platform::FolderReader& reader, platform::FolderEntries& entries,
                            std::vector<uint32_t>& order)
{
    const auto pumping = [this] {
        pumpEvents();
        return !gCancel;
    };
    // The status calls of each chunk of names run on the work threads while
    // this thread reads the next chunk. `entries` must not move while they
    // run, so it grows only once they have ended.
    PieceRun details;
    size_t detailsRunning = 0;
    const auto finishDetails = [&] {
        if (!details.wait(pumping))
            return false;
        work_.detailsRead += int64_t(detailsRunning);
        detailsRunning = 0;
        return !gCancel;
    };
    size_t detailed = 0;
    const auto detailTheRest = [&] {
        // A chunk this small costs less on this thread than handing it out.
        constexpr size_t kParallelFrom = 512;
        constexpr size_t kPerPiece = 256;
        const size_t first = detailed;
        const size_t last = entries.size();
        detailed = last;
        if (last - first < kParallelFrom) {
            reader.readDetails(entries, first, last);
            return worked(work_.detailsRead, int64_t(last - first));
        }
        // One piece per work thread (none smaller than kPerPiece): each
        // piece is a wake-up of a thread, which costs more than the status
        // calls a finer split would balance.
        const size_t threads = size_t(std::max(1, workThreadCount()));
        const size_t perPiece = std::max(kPerPiece, (last - first + threads - 1) / threads);
        details = PieceRun((last - first + perPiece - 1) / perPiece, [&reader, &entries, first, last, perPiece](size_t p) {
            const size_t from = first + p * perPiece;
            reader.readDetails(entries, from, std::min(last, from + perPiece));
        });
        detailsRunning = last - first;
        return true;
    };

    // Names in chunks that end at the next pump point.
    entries.reserve(reader.expectedEntries());
    for (;;) {
        const size_t room = roomBeforePump();
        if (entries.capacity() < entries.size() + room) {
            if (!finishDetails())
                return false;
            entries.reserve(std::max(entries.capacity() * 2, entries.size() + room));
        }
        const size_t read = reader.readNames(room, entries);
        if (!finishDetails() || !detailTheRest() || !worked(work_.namesRead, int64_t(read)))
            return false;
        if (read < room)
            break;
    }

    // The name order: a large folder's on the work threads, while this thread
    // lets events through. The names come as text with the details.
    if (!finishDetails())
        return false;
    constexpr size_t kSortAsideFrom = 4096;
    if (entries.size() < kSortAsideFrom) {
        order = orderByName(entries);
    } else {
        std::atomic<bool> stopSorting{false};
        PieceRun sorting(1, [&](size_t) { order = orderByName(entries, [&stopSorting] { return !stopSorting; }); });
        const bool sorted = sorting.wait([&] {
            if (!pumping())
                stopSorting = true;
            return !stopSorting;
        });
        if (!sorted)
            return false;
    }
    return order.size() == entries.size();
}

void FolderScan::scanFolder(const QString& folderName, const QString& folderPath,
                            const std::shared_ptr<FolderPrefetch>& prefetched)
{
    errGuard(
        "mScanCD.ShowDir3_FillPreview(pParentName,sParentPath)",
        [&] { return errValues(folderName, folderPath); },
        [&] {
            // The whole folder is read and closed before anything is entered.
            ListedFolder folder;
            if (prefetched) {
                if (!prefetched->wait([this] {
                        pumpEvents();
                        return !gCancel;
                    }))
                    return;
                work_.namesRead += prefetched->namesRead();
                if (prefetched->listed() && !prefetched->opened())
                    ++leftOut_.unreadableFolders;
                if (prefetched->listed()) {
                    folder = std::move(prefetched->result());
                    work_.detailsRead += int64_t(folder.entries.size());
                }
            }
            if (!prefetched || !prefetched->listed()) {
                platform::FolderReader reader(folderPath, true);
                if (!reader.isOpen()) {
                    ++leftOut_.unreadableFolders;
                    return;
                }
                if (!readFolder(reader, folder.entries, folder.order))
                    return;
            }
            handOn(folderName, folderPath, folder);
        });
}

void FolderScan::handOn(const QString& folderName, const QString& folderPath, ListedFolder& folder)
{
    // The subfolders to be entered, each listed ahead a few folders before
    // its turn; those still ahead are dropped on every way out.
    std::vector<const platform::FolderEntry*> subfolders;
    if (subfolders_) {
        for (const uint32_t i : folder.order) {
            if (folder.entries[i].usable && folder.entries[i].isFolder)
                subfolders.push_back(&folder.entries[i]);
        }
    }
    std::deque<std::shared_ptr<FolderPrefetch>> ahead;
    struct DropAhead {
        std::deque<std::shared_ptr<FolderPrefetch>>& ahead;
        ~DropAhead()
        {
            for (const auto& p : ahead)
                p->cancel();
        }
    } dropAhead{ahead};
    size_t started = 0;
    const auto listAhead = [&](size_t entered) {
        constexpr size_t kFoldersAhead = 32;
        for (; started < subfolders.size() && started < entered + kFoldersAhead; ++started) {
            const platform::FolderEntry& sub = *subfolders[started];
            ahead.push_back(FolderPrefetch::start(folderPath + sub.name + platform::kPathSeparator,
                                                  size_t(kEntriesPerPump)));
        }
    };
    size_t subfoldersMet = 0;
    listAhead(0);
    // This folder's files go in in name order; a subfolder entered between
    // them ends the run, and it starts again after it.
    grid_.beginNameRun();
    struct EndRun {
        FileGrid& grid;
        ~EndRun() { grid.endNameRun(); }
    } endRun{grid_};

    for (const uint32_t i : folder.order) {
        platform::FolderEntry& e = folder.entries[i];
        if (filesFound_ % 97 == 0)
            pumpEvents();
        if (gCancel)
            return;
        // A long run of entries that add no row (folders, files the masks
        // leave out) still lets events through.
        if (!worked(work_.handedOn, 1))
            return;
        if (!e.usable) {
            if (e.unreadable)
                ++leftOut_.unreadableEntries;
            continue;
        }
        if (e.isFolder) {
            if (!subfolders_)
                continue;
            const std::shared_ptr<FolderPrefetch> listed = std::move(ahead.front());
            ahead.pop_front();
            listAhead(++subfoldersMet);
            const QString subfolder = folderPath + e.name + platform::kPathSeparator;
            const bool throughLink = !(e.entryId == e.id);
            if (throughLink && leaveOutLinkedSystemFolders_ && !linkedFolderAllowed(subfolder)) {
                listed->cancel();
                continue;
            }
            if (entered_.insert(e.id).second) {
                grid_.addListedFolder(subfolder, {e.id, throughLink});
                grid_.endNameRun();
                scanFolder(e.name, subfolder, listed);
                grid_.beginNameRun();
            } else
                listed->cancel();
            continue;
        }
        const bool include = includeBlank_ || include_.matches(e.name);
        const bool exclude = !excludeBlank_ && exclude_.matches(e.name);
        if (!include || exclude)
            continue;
        ++filesFound_;
        // The row takes the name over: the listing is dropped after this folder.
        const QString& type = types_.typeOf(e.name, e.tail);
        grid_.appendRecord(folderName, folderPath, std::move(e.name),
                           e.hasLocalMtime ? localStampOf(e.localMtime) : LocalStamp(), e.size, type, e.entryId);
    }
}

}  // namespace brindle
