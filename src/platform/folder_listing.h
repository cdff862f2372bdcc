#pragma once
// Reading one folder of the file system for the file list, in steps a caller
// can spread out: the names first, in chunks, then each entry's details (one
// status call each), which may run on several threads at once.

#include <QString>
#include <QStringView>

#include "platform/file_id.h"
#include "platform/local_time.h"

#include <cstdint>
#include <vector>

namespace brindle::platform {

// A name's extension, from its last "." on when that is not the first
// character, packed one UTF-16 unit in 16 bits (the first unit highest):
// two tails with the same length (at most kMostUnits) and units are the same
// text. A longer tail gives only its length; none gives length 0.
struct NameTail {
    static constexpr uint32_t kMostUnits = 8;
    uint64_t units[2] = {0, 0};
    uint32_t length = 0;
    static NameTail of(QStringView name);
    bool packed() const { return length <= kMostUnits; }
    bool operator==(const NameTail&) const = default;
};

struct FolderEntry {
    // What tells whether an entry becomes a row, and its type, come first:
    // the list reads them for every entry, in name order.
    QString name;           // after readDetails (FolderReader)
    // The name's extension (NameTail), so that the list can tell extensions
    // apart without reading the text again.
    NameTail tail;
    bool isFolder = false;  // a folder or a link to one; otherwise a regular file or a link to one
    bool usable = false;    // details read, and a regular file or a folder (see readDetails)
    bool unreadable = false;  // the status call was refused (no access...), not just gone
    int64_t size = 0;       // files: bytes
    LocalParts localMtime;  // files: last-write time as local wall-clock time, when hasLocalMtime
    bool hasLocalMtime = false;
    FileId id;              // folders: where the entry leads
    FileId entryId;         // the entry itself: a link's own identity, not its target's
    const char* native = nullptr;  // the name's bytes, valid while the reader that read it lives
};

// Storage for a listing's temporary buffers: a large one is mapped from the
// system directly and given back whole when freed, so it never leaves holes
// among the rows that a load keeps on the heap.
void* mapBuffer(size_t bytes);
void unmapBuffer(void* buffer, size_t bytes);
constexpr size_t kMappedFrom = 64 * 1024;

template <class T>
struct ListingAllocator {
    using value_type = T;
    ListingAllocator() = default;
    template <class U>
    ListingAllocator(const ListingAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes >= kMappedFrom ? mapBuffer(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        const size_t bytes = n * sizeof(T);
        if (bytes >= kMappedFrom)
            unmapBuffer(p, bytes);
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const ListingAllocator<U>&) const noexcept
    {
        return true;
    }
};

using FolderEntries = std::vector<FolderEntry, ListingAllocator<FolderEntry>>;

// One folder, open from construction to destruction.
class FolderReader {
public:
    // Opens `path` (text, with or without a trailing separator). Folders whose
    // names begin with "." are left out when skipDotFolders.
    FolderReader(const QString& path, bool skipDotFolders);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // False when the folder cannot be opened (missing, no access).
    bool isOpen() const { return descriptor_ >= 0; }

    // About how many entries the folder holds, guessed from its size on the
    // file system (generous on most: room a listing never touches costs no
    // memory), so that its entries rarely have to move while they are read.
    size_t expectedEntries() const;

    // Reads up to `count` more directory entries and appends those worth
    // detailing to `out`, their bytes only (the text comes with the details):
    // "." and ".." and folders known as skipped by their type alone are left
    // out. Every other name is listed, also one that is not valid UTF-8
    // (platform/names keeps its bytes). Returns the number of entries read:
    // fewer than `count` once the folder has no more.
    size_t readNames(size_t count, FolderEntries& out);

    // Gives out[first, last) their names as text (platform/names), and fills
    // their details with one status call per entry
    // (the entry itself first, its target only for a link), a file's time also
    // as local time (a conversion that costs as much as a status call), and marks each
    // usable or not: pipes, sockets, devices, dangling links, vanished entries
    // and skipped dot folders are not. Safe to call from several threads at
    // once for ranges that do not overlap, also while readNames appends more
    // names (the names already read keep their place in memory; the caller
    // keeps `entries` itself from moving meanwhile).
    void readDetails(FolderEntries& entries, size_t first, size_t last) const;

private:
    int descriptor_ = -1;
    void* stream_ = nullptr;  // DIR*
    bool skipDotFolders_;
    StatusRead statusRead_ = StatusRead::Cached;  // of the entries (platform::listingRead)
    // Every name read, each ended by a NUL, in blocks that never move.
    std::vector<std::vector<char, ListingAllocator<char>>> nameBlocks_;
    size_t blockSize_ = 0;
    size_t blockUsed_ = 0;
};

// Gives the memory that a large listing's temporary buffers freed back to
// the system, so that what a load leaves resident is its rows.
void returnFreedMemory();

// The identity of the folder `path`; false when it is not a reachable folder.
bool folderIdOf(const QString& path, FileId& id);

}  // namespace brindle::platform
