#include "filelist/folder_scan.h"

#include "app/messages.h"

#include "app/error.h"
#include "app/path_helpers.h"
#include "filelist/name_order.h"
#include "filelist/system_folder.h"
#include "filelist/work_pool.h"
#include "platform/file_types.h"
#include "platform/local_time.h"
#include "platform/names.h"
#include "platform/system_folders.h"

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
        const RecentType& r = recent_[recentSlotOf(tail)];
        if (r.type && r.tail == tail)
            return *r.type;
    }
    // Only a new extension can fail (memory, the desktop's lookup).
    const ErrorScope scope("mScanCD.GetFileType(ElementName)", [&] { return errValues(fileName); });
    const QString ext = tail.length == 0 ? QString() : fileName.right(qsizetype(tail.length));
    auto it = byExtension_.find(ext);
    if (it == byExtension_.end()) {
        QString type = platform::extensionDescription(ext);
        if (type.isEmpty())
            type = ext.isEmpty() ? msgFile : ext.mid(1).toUpper() + QLatin1Char(' ') + msgFile;
        it = byExtension_.emplace(ext, type).first;
    }
    if (tail.packed())
        recent_[recentSlotOf(tail)] = {tail, &it->second};
    return it->second;
}

size_t FileTypeNames::recentSlotOf(const platform::NameTail& tail)
{
    const uint64_t mixed = (tail.units[0] ^ (tail.units[1] * 0x9E3779B97F4A7C15ull) ^ tail.length) * 0xFF51AFD7ED558CCDull;
    return size_t(mixed >> 58) % kRecentTypes;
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
    pumpedAt_ = std::chrono::steady_clock::now();
}

void FolderScan::pumpIfDue()
{
    if (std::chrono::steady_clock::now() - pumpedAt_ >= kPumpDue)
        pumpEvents();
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

bool FolderScan::linkedFolderAllowed(const QString& subfolder, const QString& real)
{
    if (systemFoldersConcerned(subfolder, real, platform::systemFolders()).isEmpty())
        return true;
    leftOut_.linkedSystemFolders << QStringLiteral("%1 (%2)").arg(withoutTrailingSeparator(subfolder), real);
    return false;
}

bool FolderScan::walkReaches(const QString& real) const
{
    if (realRoot_.isEmpty() || real.isEmpty())
        return false;
    if (withTrailingSeparator(real) == realRoot_)
        return true;
    if (!real.startsWith(realRoot_))
        return false;
    // The names on the way below the source are real folders (links are
    // resolved), each entered by the walk unless it is a dot folder.
    const QStringView below = QStringView(real).mid(realRoot_.size());
    for (const QStringView part : below.split(platform::kPathSeparator)) {
        if (part.startsWith(QLatin1Char('.')))
            return false;
    }
    return true;
}

bool FolderScan::entersThroughLink(const platform::FolderEntry& entry, const QString& subfolder)
{
    // Asked once per link to a folder, never per file.
    const QString real = platform::realPath(subfolder);
    // The link may sort before the folder itself: the folder's own path wins
    // wherever it stands, so a link into the tree is never the route.
    if (walkReaches(real)) {
        linksIntoTree_.push_back({entry.name, subfolder, real, entry.id});
        return false;
    }
    return !leaveOutLinkedSystemFolders_ || linkedFolderAllowed(subfolder, real);
}

void FolderScan::enterLinkedFoldersLeft()
{
    // Entering one may meet further links: the list grows meanwhile.
    for (size_t i = 0; i < linksIntoTree_.size() && !gCancel; ++i) {
        const LinkIntoTree link = linksIntoTree_[i];
        if (entered_.contains(link.id))
            continue;
        if (leaveOutLinkedSystemFolders_ && !linkedFolderAllowed(link.path, link.real))
            continue;
        entered_.insert(link.id);
        grid_.addListedFolder(link.path, {link.id, true});
        scanFolder(link.name, link.path);
    }
}

void FolderScan::scanTree(const QString& folderName, const QString& folderPath)
{
    platform::FileId root;
    if (platform::folderIdOf(folderPath, root)) {
        entered_.insert(root);
        grid_.addListedFolder(folderPath, {root, false});
    }
    if (subfolders_) {
        const QString real = platform::realPath(folderPath);
        realRoot_ = real.isEmpty() ? QString() : withTrailingSeparator(real);
    }
    scanFolder(folderName, folderPath);
    enterLinkedFoldersLeft();
    showCount(true);
}

bool FolderScan::readFolder(platform::FolderReader& reader, platform::FolderEntries& entries,
                            std::vector<uint32_t>& order)
{
    const auto pumping = [this] {
        pumpEvents();
        return !gCancel;
    };
    // Each chunk's names are sorted where their details are read, as runs
    // merged once the folder is read. They outlive the pieces that sort them.
    NameRuns runs;
    const NameRuns::TextOf textOf = [&entries](size_t i) { return QStringView(entries[i].name); };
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
            if (last > first) {
                runs.add(first, last);
                runs.sort(first, last, textOf);
            }
            return worked(work_.detailsRead, int64_t(last - first));
        }
        // One piece per work thread (none smaller than kPerPiece): each
        // piece is a wake-up of a thread, which costs more than the status
        // calls a finer split would balance.
        const size_t threads = size_t(std::max(1, workThreadCount()));
        const size_t perPiece = std::max(kPerPiece, (last - first + threads - 1) / threads);
        for (size_t from = first; from < last; from += perPiece)
            runs.add(from, std::min(last, from + perPiece));
        details = PieceRun((last - first + perPiece - 1) / perPiece,
                           [&reader, &entries, &runs, &textOf, first, last, perPiece](size_t p) {
                               const size_t from = first + p * perPiece;
                               const size_t to = std::min(last, from + perPiece);
                               reader.readDetails(entries, from, to);
                               runs.sort(from, to, textOf);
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

    // The runs merged: a large folder's on the work threads, while this
    // thread lets events through.
    if (!finishDetails())
        return false;
    order = runs.merged(textOf, pumping);
    pumpIfDue();
    return order.size() == entries.size();
}

void FolderScan::scanFolder(const QString& folderName, const QString& folderPath,
                            const std::shared_ptr<FolderPrefetch>& prefetched)
{
    const ErrorScope scope("mScanCD.ShowDir3_FillPreview(pParentName,sParentPath)",
                           [&] { return errValues(folderName, folderPath); });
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

    size_t at = 0;
    while (appendFiles(folderName, folderPath, folder, at) && at < folder.order.size()) {
        // A subfolder to enter.
        const platform::FolderEntry& e = folder.entries[folder.order[at++]];
        if (!worked(work_.handedOn, 1))
            return;
        const std::shared_ptr<FolderPrefetch> listed = std::move(ahead.front());
        ahead.pop_front();
        listAhead(++subfoldersMet);
        const QString subfolder = folderPath + e.name + platform::kPathSeparator;
        const bool throughLink = !(e.entryId == e.id);
        if (throughLink && !entersThroughLink(e, subfolder)) {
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
        if (gCancel)
            return;
    }
}

bool FolderScan::becomesRow(bool usable, bool unreadable, bool isFolder, const QString& name)
{
    if (!usable) {
        if (unreadable)
            ++leftOut_.unreadableEntries;
        return false;
    }
    if (isFolder)
        return false;
    const bool include = includeBlank_ || include_.matches(name);
    const bool exclude = !excludeBlank_ && exclude_.matches(name);
    return include && !exclude;
}

bool FolderScan::appendFiles(const QString& folderName, const QString& folderPath, ListedFolder& folder,
                             size_t& at)
{
    const platform::FolderEntries& entries = folder.entries;
    const std::vector<uint32_t>& order = folder.order;
    size_t end = subfolders_ ? at : order.size();
    while (end < order.size() && !(entries[order[end]].usable && entries[order[end]].isFolder))
        ++end;
    const size_t first = at;
    at = end;
    // Rows built aside cost a wait for the work threads: worth it for a
    // long run of files only.
    constexpr size_t kBuildAsideFrom = 4096;
    if (end - first >= kBuildAsideFrom)
        return appendAside(folderName, folderPath, folder, first, end);
    for (size_t pos = first; pos < end; ++pos) {
        platform::FolderEntry& e = folder.entries[order[pos]];
        if (filesFound_ % 97 == 0)
            pumpEvents();
        if (gCancel)
            return false;
        // A long run of entries that add no row (folders, files the masks
        // leave out) still lets events through.
        if (!worked(work_.handedOn, 1))
            return false;
        if (!becomesRow(e.usable, e.unreadable, e.isFolder, e.name))
            continue;
        ++filesFound_;
        // The type is read from the name before the row takes the name over
        // (the listing is dropped after this folder): within one call the
        // arguments may be worked out in any order.
        const QString& type = types_.typeOf(e.name, e.tail);
        grid_.appendRecord(folderName, folderPath, std::move(e.name),
                           e.hasLocalMtime ? localStampOf(e.localMtime) : LocalStamp(), e.size, type, e.entryId);
    }
    return true;
}

bool FolderScan::appendAside(const QString& folderName, const QString& folderPath, ListedFolder& folder,
                             size_t first, size_t end)
{
    platform::FolderEntries& entries = folder.entries;
    const std::vector<uint32_t>& order = folder.order;
    // What tells whether an entry becomes a row, gathered in name order by
    // the work threads: the entries lie scattered in that order, and reading
    // them one by one on this thread would wait for memory at each.
    struct Gathered {
        platform::NameTail tail;
        uint32_t entry;
        bool usable;
        bool unreadable;
        bool isFolder;
    };
    // Written by the work threads alone: mapped, so that neither this thread
    // clears it first nor it leaves a hole on the heap.
    const size_t count = end - first;
    struct MappedGathered {
        Gathered* items;
        size_t bytes;
        ~MappedGathered() { platform::unmapBuffer(items, bytes); }
    } mapped{static_cast<Gathered*>(platform::mapBuffer(count * sizeof(Gathered))), count * sizeof(Gathered)};
    Gathered* const gathered = mapped.items;
    pumpIfDue();
    const size_t threads = size_t(std::max(1, workThreadCount()));
    const size_t perPart = std::max<size_t>(kEntriesPerPump, (count + threads - 1) / threads);
    const bool allGathered = runPieces(
        (count + perPart - 1) / perPart,
        [&](size_t p) {
            const size_t from = first + p * perPart;
            const size_t to = std::min(end, from + perPart);
            for (size_t pos = from; pos < to; ++pos) {
                const platform::FolderEntry& e = entries[order[pos]];
                gathered[pos - first] = {e.tail, order[pos], e.usable, e.unreadable, e.isFolder};
            }
        },
        [this] {
            pumpEvents();
            return !gCancel;
        });
    if (!allGathered)
        return false;
    pumpIfDue();

    // Which of them become rows, on this thread: the masks and the type
    // names keep caches of their own.
    struct Accepted {
        uint32_t entry;
        const QString* type;
    };
    std::vector<Accepted, platform::ListingAllocator<Accepted>> accepted;
    accepted.reserve(count);
    for (size_t at = 0; at < count;) {
        const size_t chunkEnd = std::min(count, at + roomBeforePump());
        const size_t chunk = chunkEnd - at;
        for (; at < chunkEnd; ++at) {
            const Gathered& g = gathered[at];
            // The name itself is read only for a mask or an extension not met lately.
            const QString& name = entries[g.entry].name;
            if (!becomesRow(g.usable, g.unreadable, g.isFolder, name))
                continue;
            ++filesFound_;
            accepted.push_back({g.entry, &types_.typeOf(name, g.tail)});
        }
        if (!worked(work_.handedOn, int64_t(chunk)))
            return false;
    }
    if (accepted.empty())
        return true;
    pumpIfDue();

    // The rows, built on the work threads; each takes its entry's name over
    // (the listing is dropped after this folder).
    grid_.appendRecords(
        accepted.size(),
        [&](size_t from, size_t to, const FileGrid::RowAt& rowAt) {
            // Texts that many rows share are copied for each part: threads
            // taking one text at once would fight over its reference count.
            const bool alone = from == 0 && to == accepted.size();
            const auto ownCopy = [alone](const QString& text) {
                return alone ? text : QString(text.constData(), text.size());
            };
            const QString path = ownCopy(folderPath);
            const QString name = ownCopy(folderName);
            std::unordered_map<const QString*, QString> types;
            const QString* lastType = nullptr;
            const QString* lastCopy = nullptr;
            for (size_t k = from; k < to; ++k) {
                constexpr size_t kLookAhead = 16;
                if (k + kLookAhead < to) {
                    const char* ahead = reinterpret_cast<const char*>(&entries[accepted[k + kLookAhead].entry]);
                    for (size_t line = 0; line < sizeof(platform::FolderEntry); line += 64)
                        __builtin_prefetch(ahead + line);
                }
                const Accepted& a = accepted[k];
                platform::FolderEntry& e = entries[a.entry];
                if (a.type != lastType) {
                    lastType = a.type;
                    auto it = types.find(a.type);
                    if (it == types.end())
                        it = types.emplace(a.type, ownCopy(*a.type)).first;
                    lastCopy = &it->second;
                }
                FileGrid::setRecord(rowAt(k), name, path, std::move(e.name),
                                    e.hasLocalMtime ? localStampOf(e.localMtime) : LocalStamp(), e.size,
                                    *lastCopy, e.entryId);
            }
        },
        [this] { pumpEvents(); });
    pumpIfDue();
    return !gCancel;
}

}  // namespace brindle
