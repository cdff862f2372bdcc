#pragma once
// The folder scan: turns the files of a folder, and of its subfolders when asked,
// into rows of the file grid, depth first, each folder's entries in name order
// (filelist/name_order), a subfolder entered at its place among them.

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/command_progress.h"
#include "filelist/file_grid.h"
#include "filelist/folder_prefetch.h"
#include "filelist/mask_list.h"
#include "platform/folder_listing.h"

namespace brindle {

// "." followed by the text after the last `delimiter`, or "" when `delimiter` does not occur.
QString extensionWithDot(const QString& name, const QString& delimiter);

// Type texts by extension, kept for the life of the object so that every row of
// one extension shares one text and the desktop is asked once per extension.
class FileTypeNames {
public:
    // The desktop's description of the name's extension; otherwise "EXT File" for a
    // name with an extension, "File" for one without. A name whose only dot is
    // its first character (".profile") has no extension here: such dot files
    // are mostly numbered variants, each of which would be a new lookup.
    const QString& typeOf(const QString& fileName);
    // The same for a name whose extension is known (platform::NameTail): the
    // text is read only for an extension not met lately.
    const QString& typeOf(const QString& fileName, const platform::NameTail& tail);

private:
    struct ExtensionHash {
        size_t operator()(const QString& ext) const noexcept { return qHash(ext); }
    };
    // Its entries never move, so the recent answers may point into it.
    std::unordered_map<QString, QString, ExtensionHash> byExtension_;
    // Files of one folder mostly share a few extensions: the answers met
    // are checked first, by their packed extensions, each in a slot of its
    // own picked from its units (a later one of the same slot takes it over).
    struct RecentType {
        platform::NameTail tail;
        const QString* type = nullptr;
    };
    static constexpr size_t kRecentTypes = 64;
    static size_t recentSlotOf(const platform::NameTail& tail);
    std::vector<RecentType> recent_ = std::vector<RecentType>(kRecentTypes);
};

// A file's last-write time (seconds since 1970 UTC) as local wall-clock time, with
// the daylight-saving offset of that moment. No value when it lies outside the
// years 1 to 9999.
LocalStamp localStampOf(int64_t unixSecs);
// The same from the local calendar fields of that moment.
LocalStamp localStampOf(const platform::LocalParts& local);

struct ScanOptions {
    QString includeMask;   // blank: every file
    QString excludeMask;   // blank: none
    bool subfolders = false;
    // A folder reached through a link whose real path is, lies in or holds a
    // system folder (filelist/system_folder) is not entered. The load turns
    // this off when the user already allowed a system folder as the source,
    // or switched the warning off.
    bool leaveOutLinkedSystemFolders = true;
};

// What a scan could not list, for the user to be told: folders reached
// through links into system folders (as the scan met them), folders that
// could not be opened, and entries whose details the system refused.
struct LeftOut {
    QStringList linkedSystemFolders;
    int32_t unreadableFolders = 0;
    int32_t unreadableEntries = 0;
    bool any() const { return !linkedSystemFolders.isEmpty() || unreadableFolders > 0 || unreadableEntries > 0; }
};

// How far a scan got, counted in directory entries: names read and entries
// handed on (each may become a row) by the scan's own thread, and status calls
// made, mostly by the work threads while that thread reads on.
struct ScanWork {
    int64_t namesRead = 0;
    int64_t detailsRead = 0;
    int64_t handedOn = 0;
};

class FolderScan {
public:
    // The masks are parsed here; the window's fields cannot change during the scan.
    FolderScan(FileGrid& grid, const ScanOptions& options, const CommandProgress& progress);

    // Lists folderPath (ending in the separator); its files get folderName as
    // their folder name. Appends rows without re-displaying the grid. Events
    // are let through at the cadence of accepted files (in a long run of
    // files, whose rows are built on the work threads, instead at the
    // cadence of entries), and besides at most kEntriesPerPump entries apart
    // while names are read and entries handed on, and about every 20 ms
    // while this thread waits for the work threads. Stops at the next such
    // point once gCancel is set. A folder that cannot be read adds nothing.
    void scanTree(const QString& folderName, const QString& folderPath);

    // Files accepted so far.
    int32_t filesFound() const { return filesFound_; }
    const ScanWork& work() const { return work_; }
    const LeftOut& leftOut() const { return leftOut_; }

    // The most entries read or handed on (or detailed on this thread) between
    // two event pumps.
    static constexpr int64_t kEntriesPerPump = 4096;

private:
    // Lists the folder, or takes what was listed ahead, and hands its entries on.
    void scanFolder(const QString& folderName, const QString& folderPath,
                    const std::shared_ptr<FolderPrefetch>& prefetched = {});
    // Takes the names of the files over into their rows.
    void handOn(const QString& folderName, const QString& folderPath, ListedFolder& folder);
    // Hands on the files from position `at` of the name order up to the
    // next subfolder to enter (or the end), where `at` then stands. Events
    // are let through at the cadence of accepted files. False when a cancel
    // request stopped it.
    bool appendFiles(const QString& folderName, const QString& folderPath, ListedFolder& folder, size_t& at);
    // The same for a long run of files, positions first .. end - 1: which
    // become rows is settled on this thread, the rows are built on the work
    // threads.
    bool appendAside(const QString& folderName, const QString& folderPath, ListedFolder& folder, size_t first,
                     size_t end);
    // Whether an entry becomes a row: a usable file the masks let in. An
    // entry whose details were refused is counted as left out.
    bool becomesRow(bool usable, bool unreadable, bool isFolder, const QString& name);
    // Names, details, and the entries' positions in name order; false when a
    // cancel request stopped it.
    bool readFolder(platform::FolderReader& reader, platform::FolderEntries& entries,
                    std::vector<uint32_t>& order);
    // Adds entries worked on to `counter`; pumps so that never more than
    // kEntriesPerPump pass between two pumps. False when a cancel request is pending.
    bool worked(int64_t& counter, int64_t entries);
    // Entries that may still be worked on before the next pump.
    size_t roomBeforePump() const { return size_t(kEntriesPerPump - sincePump_); }
    void pumpEvents();
    // Pumps when the last pump is kPumpDue ago: between two steps that each
    // wait for the work threads (and pump only every 20 ms of that wait).
    void pumpIfDue();
    static constexpr std::chrono::milliseconds kPumpDue{10};
    // Writes the file count; while the load runs, at most once per
    // kCountInterval (each new text repaints the window), at its end always.
    void showCount(bool atEnd = false);
    static constexpr std::chrono::milliseconds kCountInterval{40};
    // False, and the folder noted as left out, when the real path `real` of
    // a folder reached through a link is, lies in or holds a system folder.
    bool linkedFolderAllowed(const QString& subfolder, const QString& real);
    // Whether the folder that the link `subfolder` leads to is entered there:
    // not when the walk reaches it by its own path (it is listed there, or
    // after the walk should the walk not get there), nor when it is a system
    // folder that is left out.
    bool entersThroughLink(const platform::FolderEntry& entry, const QString& subfolder);
    // Whether the walk reaches the folder of this real path by its own path:
    // it lies in the tree and no folder on the way is one that is never
    // entered (its name begins with ".").
    bool walkReaches(const QString& real) const;
    // Enters the folders that links inside the tree lead to and the walk did
    // not reach by their own paths (a folder on the way could not be read).
    void enterLinkedFoldersLeft();

    FileGrid& grid_;
    const CommandProgress& progress_;
    MaskList include_;
    MaskList exclude_;
    bool includeBlank_;
    bool excludeBlank_;
    bool subfolders_;
    bool leaveOutLinkedSystemFolders_;
    LeftOut leftOut_;
    int32_t filesFound_ = 0;
    int32_t countShown_ = -1;
    std::chrono::steady_clock::time_point countShownAt_{};
    ScanWork work_;
    int64_t sincePump_ = 0;
    std::chrono::steady_clock::time_point pumpedAt_ = std::chrono::steady_clock::now();
    FileTypeNames types_;
    // Folders entered in this scan: a folder reached again through a link is not
    // entered twice, so link loops end.
    std::unordered_set<platform::FileId, platform::FileIdHash> entered_;
    // The source folder's real path, ending in the separator; "" when it is
    // unknown (every link is then entered where it stands).
    QString realRoot_;
    // Links met whose folders lie in the tree, in the order met.
    struct LinkIntoTree {
        QString name;
        QString path;  // through the link, ending in the separator
        QString real;
        platform::FileId id;
    };
    std::vector<LinkIntoTree> linksIntoTree_;
};

}  // namespace brindle
