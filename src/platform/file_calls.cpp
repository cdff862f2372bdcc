#include "platform/file_calls.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_content.h"
#include "platform/file_system.h"

namespace brindle::platform {

namespace {

// Restores errno when it goes out of scope: clean-up calls must not hide the
// reason of the failure they clean up after.
class KeepErrno {
public:
    KeepErrno() : saved_(errno) {}
    ~KeepErrno() { errno = saved_; }
    KeepErrno(const KeepErrno&) = delete;
    KeepErrno& operator=(const KeepErrno&) = delete;

private:
    int saved_;
};

void closeQuietly(int fd)
{
    if (fd >= 0) {
        KeepErrno keep;
        ::close(fd);
    }
}

// One entry as the system calls take it: a folder descriptor and a name in it.
struct At {
    int folder = AT_FDCWD;
    QByteArray name;
};

FileId idOf(const struct stat& st)
{
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// A name that the calls may see: not empty, no NUL, no separator (which would
// reach into another folder).
bool usableName(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)) || name.contains(QLatin1Char('/'))) {
        errno = EINVAL;
        return false;
    }
    return true;
}

bool resolve(OpenFolders& folders, const QString& folder, const QString& name, At& out)
{
    if (!usableName(name) || folder.contains(QChar(0))) {
        errno = EINVAL;
        return false;
    }
    out.folder = folders.descriptorOf(folder);
    if (out.folder == -1)
        return false;
    out.name = QFile::encodeName(name);
    return true;
}

// resolve(), then the entry's own identity and mode (a link's, not its target's).
bool resolveExisting(OpenFolders& folders, const QString& folder, const QString& name, At& out, FileId& id,
                     uint32_t& mode)
{
    EntryFacts facts;
    if (!resolve(folders, folder, name, out) || !identityAt(out.folder, out.name.constData(), false, id, &facts))
        return false;
    mode = facts.mode;
    return true;
}

void removeQuietly(const At& at)
{
    KeepErrno keep;
    ::unlinkat(at.folder, at.name.constData(), 0);
}

// The last step of a move that made the new entry first: the source goes;
// when it cannot, the new entry goes too, so the file is never left twice.
bool dropSource(const At& from, const At& to)
{
    if (::unlinkat(from.folder, from.name.constData(), 0) != 0) {
        removeQuietly(to);
        return false;
    }
    return true;
}

// Creates `to` exclusively with the content, permission bits and times of the
// regular file `from`. With durable, the data reach the disk before success
// is reported (a move deletes its source next). Removes a partial target.
bool copyFile(const At& from, const At& to, bool durable, FileId* copyId)
{
    const int in = ::openat(from.folder, from.name.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        closeQuietly(in);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        closeQuietly(in);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // Owner-only until the copy is complete; the source's bits come last.
    const int out = ::openat(to.folder, to.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        closeQuietly(in);
        return false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    FileId made;
    bool ok = copyContent(in, out) && ::fchmod(out, st.st_mode & 07777) == 0 &&
              ::futimens(out, times) == 0 && (!durable || ::fsync(out) == 0) && identityAt(out, "", false, made);
    closeQuietly(in);
    if (::close(out) != 0)
        ok = false;
    if (!ok) {
        removeQuietly(to);
        return false;
    }
    if (copyId)
        *copyId = made;
    return true;
}

// Across file systems: an exclusive copy (a link is recreated as a link), then
// the source goes; the copy is removed when the source cannot be.
bool moveAcross(const At& from, const At& to, FileId* newId)
{
    struct stat st {};
    if (::fstatat(from.folder, from.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        QByteArray target(static_cast<qsizetype>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n =
            ::readlinkat(from.folder, from.name.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0)
            return false;
        if (n >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.truncate(n);
        if (::symlinkat(target.constData(), to.folder, to.name.constData()) != 0)
            return false;
        FileId made;
        if (!identityAt(to.folder, to.name.constData(), false, made)) {
            removeQuietly(to);
            return false;
        }
        if (newId)
            *newId = made;
    } else if (S_ISREG(st.st_mode)) {
        if (!copyFile(from, to, true, newId))
            return false;
    } else {
        errno = EXDEV;
        return false;
    }
    return dropSource(from, to);
}

// One move without any same-entry reasoning: the no-replace rename, else a
// hard link and unlink where the file system lacks the flag, else a copy.
bool rawMove(const At& from, const At& to, FileId* newId)
{
    if (::renameat2(from.folder, from.name.constData(), to.folder, to.name.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EXDEV)
        return moveAcross(from, to, newId);
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::linkat(from.folder, from.name.constData(), to.folder, to.name.constData(), 0) != 0) {
        // No hard links here (or a folder): a copy still never replaces.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK)
            return moveAcross(from, to, newId);
        return false;
    }
    return dropSource(from, to);
}

bool sameFolder(int a, int b)
{
    struct stat sa {}, sb {};
    return ::fstatat(a, "", &sa, AT_EMPTY_PATH) == 0 && ::fstatat(b, "", &sb, AT_EMPTY_PATH) == 0 &&
           idOf(sa) == idOf(sb);
}

// Whether the folder lists an entry spelled exactly `name`.
bool listsExactly(int folder, const QByteArray& name)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;  // cannot tell: the name counts as taken
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        closeQuietly(fd);
        return true;
    }
    bool found = false;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, name.constData()) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// After a refused move: whether the target is the very entry of the source.
// It is when both are in one folder and the names are equal, or equal
// ignoring case on a folder that folds case: the same file under both names,
// and the target's exact spelling not listed (a hard link would be).
bool isSameEntry(const At& from, const At& to)
{
    if (!sameFolder(from.folder, to.folder))
        return false;
    if (from.name == to.name)
        return true;
    if (QFile::decodeName(from.name).compare(QFile::decodeName(to.name), Qt::CaseInsensitive) != 0)
        return false;
    struct stat sf {}, st {};
    if (::fstatat(from.folder, from.name.constData(), &sf, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstatat(to.folder, to.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || idOf(sf) != idOf(st))
        return false;
    return !listsExactly(to.folder, to.name);
}

// On a folder that ignores case, a.txt and A.txt are one entry and the system
// keeps the old spelling; going through a fresh short name in the same folder
// changes it.
bool changeCase(const At& from, const At& to)
{
    for (int n = 1; n < 1000; ++n) {
        const At tmp{from.folder, QByteArray(".brindle-case-") + QByteArray::number(n)};
        if (!rawMove(from, tmp, nullptr)) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (rawMove(tmp, to, nullptr))
            return true;
        KeepErrno keep;
        rawMove(tmp, from, nullptr);
        return false;
    }
    errno = EEXIST;
    return false;
}

// A full path as a folder (up to and with its last separator) and a name.
void splitLast(const QString& path, QString& folder, QString& name)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    folder = path.left(cut + 1);
    name = path.mid(cut + 1);
}

// A folder-relative call made on two full paths, with folders opened for it alone.
template <typename Call>
bool onPaths(const QString& from, const QString& to, Call call)
{
    QString fromFolder, fromName, toFolder, toName;
    splitLast(from, fromFolder, fromName);
    splitLast(to, toFolder, toName);
    OpenFolders folders;
    return call(folders, fromFolder, fromName, toFolder, toName);
}

}  // namespace

bool entryStatus(OpenFolders& folders, const QString& folder, const QString& name, EntryStatus& out)
{
    At at;
    uint32_t mode = 0;
    if (!resolveExisting(folders, folder, name, at, out.id, mode))
        return false;
    out.isLink = S_ISLNK(mode);
    return true;
}

bool linkTargetIsRelative(OpenFolders& folders, const QString& folder, const QString& name)
{
    At at;
    if (!resolve(folders, folder, name, at))
        return false;
    char first = 0;
    // The first byte tells: an absolute target begins with the separator.
    return ::readlinkat(at.folder, at.name.constData(), &first, 1) == 1 && first != '/';
}

bool moveNoReplace(OpenFolders& folders, const QString& fromFolder, const QString& fromName,
                   const QString& toFolder, const QString& toName, FileId* newId)
{
    At from, to;
    if (!resolve(folders, fromFolder, fromName, from) || !resolve(folders, toFolder, toName, to))
        return false;
    // The move itself refuses a taken target, so the usual case costs one
    // call; only a refusal asks whether the target is the source itself.
    if (rawMove(from, to, newId))
        return true;
    if (errno != EEXIST)
        return false;
    if (!isSameEntry(from, to)) {
        errno = EEXIST;
        return false;
    }
    if (from.name == to.name)
        return true;
    return changeCase(from, to);
}

bool moveNoReplace(const QString& from, const QString& to)
{
    return onPaths(from, to, [](auto&... parts) { return moveNoReplace(parts...); });
}

bool copyNoReplace(OpenFolders& folders, const QString& fromFolder, const QString& fromName,
                   const QString& toFolder, const QString& toName, FileId* copyId)
{
    At from, to;
    if (!resolve(folders, fromFolder, fromName, from) || !resolve(folders, toFolder, toName, to))
        return false;
    return copyFile(from, to, false, copyId);
}

bool copyNoReplace(const QString& from, const QString& to)
{
    return onPaths(from, to, [](auto&... parts) { return copyNoReplace(parts...); });
}

bool deleteFileEntry(OpenFolders& folders, const QString& folder, const QString& name)
{
    At at;
    FileId id;
    uint32_t mode = 0;
    if (!resolveExisting(folders, folder, name, at, id, mode))
        return false;
    if (S_ISDIR(mode)) {
        errno = EISDIR;
        return false;
    }
    return ::unlinkat(at.folder, at.name.constData(), 0) == 0;
}

bool deleteFileEntry(const QString& path)
{
    QString folder, name;
    splitLast(path, folder, name);
    OpenFolders folders;
    return deleteFileEntry(folders, folder, name);
}

bool createOneFolder(const QString& path)
{
    QByteArray p;
    if (!systemPath(path, p))
        return false;
    return ::mkdir(p.constData(), 0777) == 0;
}

}  // namespace brindle::platform
