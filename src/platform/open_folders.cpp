/*
 * Caches folder descriptors opened with O_PATH for one run or undo, at most 64 at a time.
 * descriptorOf looks a folder up by its path string and calls openFolder on a miss. When the cache
 * is full, it replaces the least recently used entry. openFolder asks descriptorOf for a listed
 * parent, so a listed tree opens level by level from descriptors already held.
 */
#include "platform/open_folders.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/names.h"

namespace brindle::platform {

namespace {

// Enough for the folders a run meets in a row (it walks the files folder by
// folder), far below any descriptor limit.
constexpr size_t kMostOpenFolders = 64;

const ListedFolder* find(const ListedFolders* listed, const QString& folder)
{
    if (!listed)
        return nullptr;
    // Keys carry a trailing separator, so "/a/b" and "/a/b/" find the same listed entry.
    const auto it = listed->constFind(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    return it == listed->constEnd() ? nullptr : &*it;
}

void closeKeepingErrno(int fd)
{
    // close can set errno itself; restoring it leaves errno for the caller to decide.
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

}  // namespace

int OpenFolders::openFolder(const QString& folder)
{
    const ListedFolder* listed = find(listed_, folder);
    int fd = -1;
    const QString path = folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    // "/a/b/" gives the name "b" and the parent "/a/"; a bare "b" has no parent and is opened by
    // its whole path.
    const QString parent = cut < 0 ? QString() : path.left(cut + 1);
    if (listed && cut >= 0 && find(listed_, parent)) {
        QByteArray name;
        if (!encodeName(QStringView(path).mid(cut + 1), name))
            return -1;
        const int parentFd = descriptorOf(parent);
        if (parentFd < 0)
            return -1;
        const int noLink = listed->throughLink ? 0 : O_NOFOLLOW;
        fd = ::openat(parentFd, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | noLink);
    } else {
        QByteArray native;
        if (!systemPath(folder, native))
            return -1;
        fd = openPath(native, O_PATH | O_DIRECTORY);
    }
    if (fd < 0 || !listed)
        return fd;
    FileId now;
    // The identity of a listed folder is checked after opening. If it cannot be read or no longer
    // matches the listing, the descriptor is dropped.
    if (!identityAt(fd, "", true, now) || !sameFolderOver(listed->id, now)) {
        closeKeepingErrno(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

OpenFolders::~OpenFolders()
{
    for (const Open& o : open_)
        ::close(o.descriptor);
}

int OpenFolders::descriptorOf(const QString& folder)
{
    if (folder.isEmpty())
        return AT_FDCWD;
    ++clock_;
    // Lookups compare exact strings, so "/a" and "/a/" hold two entries.
    if (last_ < open_.size() && open_[last_].folder == folder) {
        open_[last_].lastUse = clock_;
        return open_[last_].descriptor;
    }
    for (size_t i = 0; i < open_.size(); ++i) {
        if (open_[i].folder == folder) {
            open_[i].lastUse = clock_;
            last_ = i;
            return open_[i].descriptor;
        }
    }
    const int fd = openFolder(folder);
    if (fd < 0)
        return -1;
    if (open_.size() < kMostOpenFolders) {
        open_.push_back({folder, fd, clock_});
        last_ = open_.size() - 1;
        return fd;
    }
    // When full, the entry with the smallest lastUse is closed and replaced, so a descriptor
    // returned by an earlier call may be closed here.
    size_t oldest = 0;
    for (size_t i = 1; i < open_.size(); ++i)
        if (open_[i].lastUse < open_[oldest].lastUse)
            oldest = i;
    ::close(open_[oldest].descriptor);
    open_[oldest] = {folder, fd, clock_};
    last_ = oldest;
    return fd;
}

}  // namespace brindle::platform
