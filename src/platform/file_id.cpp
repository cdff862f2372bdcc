#include "platform/file_id.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace brindle::platform {

namespace {

int64_t nanoseconds(const struct statx_timestamp& t)
{
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + static_cast<int64_t>(t.tv_nsec);
}

}  // namespace

bool identityAt(int folder, const char* name, bool follow, FileId& out, uint32_t* mode)
{
    struct statx sx {};
    int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
    if (name[0] == '\0')
        flags |= AT_EMPTY_PATH;
    if (::statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    out.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out.inode = sx.stx_ino;
    out.born = (sx.stx_mask & STATX_BTIME) ? nanoseconds(sx.stx_btime) : 0;
    out.changed = nanoseconds(sx.stx_ctime);
    out.links = sx.stx_nlink;
    out.size = static_cast<int64_t>(sx.stx_size);
    out.modified = nanoseconds(sx.stx_mtime);
    if (mode)
        *mode = sx.stx_mode;
    return true;
}

}  // namespace brindle::platform
