/*
 * Decides whether a folder treats names differing only in letter case as one. It tries three ways
 * in turn: the file-system type, then the casefold flag, then, for FUSE, NFS or an unknown type,
 * an actual lookup of a name in its other case. OpenFolders keeps each answer per folder text, and
 * sameNameIn asks the folder only when two names differ by case alone.
 */
#include "platform/folder_case.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/names.h"

namespace brindle::platform {

namespace {

// File-system types that never tell case apart, and FUSE, which may or may not.
constexpr long kExfatMagic = 0x2011BAB0;
constexpr long kCifsMagic = static_cast<long>(0xFF534D42);
constexpr long kSmb2Magic = static_cast<long>(0xFE534D42);
constexpr long kFuseMagic = 0x65735546;
constexpr long kHfsPlusMagic = 0x482b;
#ifndef FS_CASEFOLD_FL
// Defined here only when the system headers lack the flag.
constexpr long FS_CASEFOLD_FL = 0x40000000;
#endif

bool typeFoldsCase(long type)
{
    return type == MSDOS_SUPER_MAGIC || type == kExfatMagic || type == kCifsMagic || type == kSmb2Magic ||
           type == SMB_SUPER_MAGIC || type == kHfsPlusMagic;
}

QByteArray swappedCase(const char* name)
{
    QString s = decodeName(name, std::strlen(name));
    // Every letter flips, so "Ab.txt" becomes "aB.TXT"; a name with no letter comes back unchanged
    // and is skipped by the caller.
    for (QChar& c : s)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    QByteArray out;
    encodeName(s, out);
    return out;
}

// Whether the first listed name with a letter is also found spelled in the
// other case, while that spelling is not listed itself.
bool listingFoldsCase(int dirFd)
{
    // fdopendir takes over the descriptor it gets, and closedir closes it, so a copy is used and
    // dirFd stays open for the lookup below.
    const int fd = ::dup(dirFd);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.push_back(QByteArray(e->d_name));
    ::closedir(dir);
    for (const QByteArray& name : names) {
        const QByteArray other = swappedCase(name.constData());
        // If the other spelling is listed, both entries exist side by side, so the lookup would
        // prove nothing.
        if (other == name || names.contains(other))
            continue;
        struct stat st {};
        // Only the first name that qualifies decides the answer.
        return ::fstatat(dirFd, other.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
    return false;
}

}  // namespace

bool probeFoldsCase(int descriptor)
{
    // A descriptor of its own, opened read-only on the folder, serves fstatfs, the flags ioctl and
    // the listing alike, and is closed before returning.
    const int fd = ::openat(descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool folds = false;
    struct statfs fs {};
    const bool typeKnown = ::fstatfs(fd, &fs) == 0;
    long flags = 0;
    if (typeKnown && typeFoldsCase(static_cast<long>(fs.f_type)))
        folds = true;
    else if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL))
        folds = true;
    else if (!typeKnown || static_cast<long>(fs.f_type) == kFuseMagic || static_cast<long>(fs.f_type) == NFS_SUPER_MAGIC)
        folds = listingFoldsCase(fd);
    ::close(fd);
    return folds;
}

bool OpenFolders::foldsCase(const QString& folder)
{
    const auto known = foldsCase_.constFind(folder);
    if (known != foldsCase_.constEnd())
        return *known;
    const int descriptor = descriptorOf(folder);
    // Left out of the cache, so a later call after the folder is opened still probes it.
    if (descriptor == -1)
        return false;  // not kept: the folder may open later in the run
    const bool folds = probeFoldsCase(descriptor);
    foldsCase_.insert(folder, folds);
    return folds;
}

bool sameNameIn(OpenFolders& folders, const QString& folder, const QString& a, const QString& b)
{
    // The cheap text comparisons come first; the folder is asked only about names that differ by
    // case alone.
    if (a == b)
        return true;
    if (a.compare(b, Qt::CaseInsensitive) != 0)
        return false;
    return folders.foldsCase(folder);
}

}  // namespace brindle::platform
