#pragma once
// Identity of a file-system object on this machine: the device it lives on and
// its inode. Two names reach one object exactly when their device and inode
// are equal (hard links, links followed, mounts).
//
// An inode number is reused as soon as its file is deleted, so telling later
// whether a name still holds the file seen earlier takes more: the birth time
// where the file system keeps one, else the change time (which the system
// sets at every rename, link, unlink, write or mode change), and the number of
// names the file has (an unlink of another name changes it). The size and
// modification time tell whether the content was written since.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace brindle::platform {

struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    // Birth time (top bit set) or, where none is kept, change time, mixed with
    // the number of names; a folder's holds its birth time only (its change
    // time and names change with its content), or nothing. 0: not read.
    uint64_t mark = 0;
    uint64_t content = 0;  // size and modification time, mixed
    bool known() const { return device != 0 || inode != 0; }
    bool hasBirthTime() const { return (mark >> 63) != 0; }
    // The same object right now: device and inode.
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
};

// Whether `now` is still the file that was `then`: the same object, born at
// the same time (or, where no birth time is kept, not changed since), with as
// many names as then.
inline bool sameFileOver(const FileId& then, const FileId& now)
{
    return then.known() && then == now && then.mark == now.mark;
}

// Whether a folder is still the folder that was `then`: the same object and,
// where both know it, the same birth time.
inline bool sameFolderOver(const FileId& then, const FileId& now)
{
    return then.known() && then == now && (then.mark == 0 || now.mark == 0 || then.mark == now.mark);
}

// Whether the content looks as it did: same size, same modification time.
inline bool sameContentOver(const FileId& then, const FileId& now) { return then.content == now.content; }

struct FileIdHash {
    size_t operator()(const FileId& id) const noexcept
    {
        return std::hash<uint64_t>()(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
    }
};

// What the same status call tells besides the identity.
struct EntryFacts {
    uint32_t mode = 0;            // file type and permission bits
    int64_t size = 0;             // bytes
    int64_t modifiedSeconds = 0;  // modification time, seconds since 1970
};

// Where a status comes from. FUSE and network mounts let the kernel keep a
// file's status for a while (libfuse's default is a second), and on a FUSE
// mount what it keeps can differ from what the file system says once it is
// asked again: after a move by hard link and unlink it keeps the number of
// names and the change time of the moment between the two, and a name keeps
// its own copy while another name of the same file changes it. A status that
// is compared with another is therefore read Fresh: the file system itself
// is asked (AT_STATX_FORCE_SYNC, which FUSE and NFS answer with a request of
// their own and local file systems ignore at no cost). Cached takes what the
// kernel holds: a listing does so where that is sound (listingRead).
enum class StatusRead { Fresh, Cached };

// How a listing of the folder open as `descriptor` reads its statuses: Fresh
// on a FUSE mount, whose kept copies a later check could find changed;
// Cached elsewhere, which spares a network mount a request per file (its
// directory read brings the statuses, and its kernel client drops what it
// keeps of a file after its own moves and links).
StatusRead listingRead(int descriptor);

// The identity of `name` in the folder open as `folder` (AT_FDCWD, or "" with
// an open descriptor of the object itself) with one status call; the entry
// itself unless `follow`. False with errno when nothing has that name.
bool identityAt(int folder, const char* name, bool follow, FileId& out, EntryFacts* facts = nullptr,
                StatusRead read = StatusRead::Fresh);

}  // namespace brindle::platform
