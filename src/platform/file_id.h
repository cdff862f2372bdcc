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
    int64_t born = 0;      // birth time in ns; 0 where the file system keeps none
    int64_t changed = 0;   // change time in ns
    uint64_t links = 0;    // the number of names of the file
    int64_t size = 0;      // bytes
    int64_t modified = 0;  // modification time in ns
    bool known() const { return device != 0 || inode != 0; }
    // The same object right now: device and inode.
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
};

// Whether `now` is still the file that was `then`: the same object, born at
// the same time (or, where no birth time is kept, not changed since), with as
// many names as then.
inline bool sameFileOver(const FileId& then, const FileId& now)
{
    if (!then.known() || then != now || then.links != now.links)
        return false;
    return then.born != 0 ? then.born == now.born : then.changed == now.changed;
}

// Whether the content looks as it did: same size, same modification time.
inline bool sameContentOver(const FileId& then, const FileId& now)
{
    return then.size == now.size && then.modified == now.modified;
}

struct FileIdHash {
    size_t operator()(const FileId& id) const noexcept
    {
        return std::hash<uint64_t>()(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
    }
};

// The identity of `name` in the folder open as `folder` (AT_FDCWD, or "" with
// an open descriptor of the object itself) with one status call; the entry
// itself unless `follow`. *mode gets the file type and permission bits when
// given. False with errno when nothing has that name.
bool identityAt(int folder, const char* name, bool follow, FileId& out, uint32_t* mode = nullptr);

}  // namespace brindle::platform
