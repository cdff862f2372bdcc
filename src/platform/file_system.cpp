/*
 * Turns path text into the bytes system calls take, and opens or tests paths of any length.
 * systemPath rejects what would name nothing, openPath gets past the PATH_MAX limit by opening a
 * long path one folder at a time, and pathTaken relies on both for long paths.
 */
#include "platform/file_system.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/names.h"

namespace brindle::platform {

bool systemPath(const QString& path, QByteArray& out)
{
    if (path.isEmpty()) {
        errno = EINVAL;
        return false;
    }
    return encodeName(path, out);
}

int openPath(const QByteArray& path, int flags)
{
    // Added to whatever the caller asked for, so no descriptor opened here leaks into a child
    // process.
    flags |= O_CLOEXEC;
    if (path.size() < PATH_MAX)
        return ::open(path.constData(), flags);
    // The system refuses a path of PATH_MAX bytes or more: such a path is
    // walked in pieces shorter than that, each opened from the folder before
    // it, each cut after a separator so that no name is split.
    int at = AT_FDCWD;
    qsizetype from = 0;
    for (;;) {
        const qsizetype rest = path.size() - from;
        const bool last = rest < PATH_MAX;
        qsizetype cut = path.size();
        if (!last) {
            // The search starts PATH_MAX - 2 bytes past `from`, so a piece including its slash
            // stays below PATH_MAX. With a PATH_MAX of 4096 and a slash at 4000, cut becomes 4001,
            // the piece holds bytes 0 to 4000, and the next one starts at 4001.
            cut = path.lastIndexOf('/', from + PATH_MAX - 2);
            // No separator in reach means one name alone is too long.
            if (cut < from) {
                if (at != AT_FDCWD)
                    ::close(at);
                errno = ENAMETOOLONG;
                return -1;
            }
            cut += 1;
        }
        const QByteArray piece = path.mid(from, cut - from);
        // Folders on the way are opened only as anchors for the next openat; the caller's flags
        // apply to the last piece.
        const int fd = ::openat(at, piece.constData(), last ? flags : (O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (at != AT_FDCWD) {
            // close may overwrite errno, which must still tell why openat failed.
            const int saved = errno;
            ::close(at);
            errno = saved;
        }
        if (fd < 0 || last)
            return fd;
        at = fd;
        from = cut;
    }
}

bool pathTaken(const QString& path)
{
    QByteArray name;
    if (!systemPath(path, name))
        return false;
    struct stat st {};
    if (name.size() < PATH_MAX)
        return ::lstat(name.constData(), &st) == 0;
    const qsizetype cut = name.lastIndexOf('/');
    // With no folder part, or only the root before the last name, the long path cannot be split
    // and counts as not taken.
    const int folder = cut <= 0 ? -1 : openPath(name.left(cut), O_PATH | O_DIRECTORY);
    if (folder < 0)
        return false;
    const bool taken = ::fstatat(folder, name.constData() + cut + 1, &st, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(folder);
    return taken;
}

bool nameFits(const QString& name)
{
    QByteArray bytes;
    return encodeName(name, bytes) && bytes.size() <= NAME_MAX;
}

}  // namespace brindle::platform
