/*
 * Reduces a statx result to a FileId: device and inode, a mark from birth time or, failing that,
 * change time, and a content value mixing size and modification time. A mark from birth time
 * carries the top bit; one from change time has it cleared and the low bit set.
 */
#include "platform/file_id.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

namespace brindle::platform {

namespace {

// Two values mixed into one (a 64-bit finaliser over both): equal inputs give
// equal results, and different ones differ but for a chance of 2^-63.
uint64_t mix(uint64_t a, uint64_t b)
{
    uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 32);
}

uint64_t nanoseconds(const struct statx_timestamp& t)
{
    // Seconds and nanoseconds as one count: 2 s and 5 ns give 2000000005.
    return static_cast<uint64_t>(static_cast<int64_t>(t.tv_sec) * 1000000000 + static_cast<int64_t>(t.tv_nsec));
}

}  // namespace

bool identityAt(int folder, const char* name, bool follow, FileId& out, EntryFacts* facts, StatusRead read)
{
    struct statx sx {};
    // Fresh adds AT_STATX_FORCE_SYNC, so the file system is asked again instead of answering from
    // cached attributes.
    int flags = (follow ? 0 : AT_SYMLINK_NOFOLLOW) | (read == StatusRead::Fresh ? AT_STATX_FORCE_SYNC : 0);
    // An empty name asks about the descriptor itself.
    if (name[0] == '\0')
        flags |= AT_EMPTY_PATH;
    if (::statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    constexpr uint64_t kBirth = 1ull << 63;
    const bool born = (sx.stx_mask & STATX_BTIME) != 0;
    out.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out.inode = sx.stx_ino;
    // The link count is left out for folders, whose count changes as subfolders are made or
    // removed; a folder without birth time gets mark 0.
    if (S_ISDIR(sx.stx_mode))
        out.mark = born ? kBirth | (mix(nanoseconds(sx.stx_btime), 0) & ~kBirth) : 0;
    else if (born)
        out.mark = kBirth | (mix(nanoseconds(sx.stx_btime), sx.stx_nlink) & ~kBirth);
    else
        out.mark = (mix(nanoseconds(sx.stx_ctime), sx.stx_nlink) & ~kBirth) | 1;
    out.content = mix(sx.stx_size, nanoseconds(sx.stx_mtime));
    if (facts) {
        facts->mode = sx.stx_mode;
        facts->size = static_cast<int64_t>(sx.stx_size);
        facts->modifiedSeconds = sx.stx_mtime.tv_sec;
    }
    return true;
}

StatusRead listingRead(int descriptor)
{
    struct statfs fs {};
    // FUSE mounts get Fresh reads; a failed fstatfs counts as not FUSE.
    return ::fstatfs(descriptor, &fs) == 0 && static_cast<long>(fs.f_type) == FUSE_SUPER_MAGIC ? StatusRead::Fresh
                                                                                             : StatusRead::Cached;
}

}  // namespace brindle::platform
