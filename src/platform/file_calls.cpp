#include "platform/file_calls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_content.h"
#include "platform/file_system.h"
#include "platform/names.h"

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

// One entry as the system calls take it: a folder descriptor and a name in
// it; for a move's target, what its file system was found to refuse.
struct At {
    int folder = AT_FDCWD;
    QByteArray name;
    OpenFolders::Refusals* refusals = nullptr;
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
    return encodeName(name, out.name);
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

// A refusal to keep a mode or times that the target file system simply does
// not hold (FAT, SMB, many FUSE mounts): the copy is still whole.
bool keepsNoAttributes(int error)
{
    return error == EPERM || error == EACCES || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP ||
           error == EINVAL || error == EROFS;
}

// Where a copy is written until it is complete, so that a process killed
// mid-copy leaves no truncated file under a final name. The name says what it
// is; the pid and counter keep two copies apart.
int createPartial(int folder, QByteArray& name)
{
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < 1000; ++tries) {
        name = QByteArray(".brindle-partial-") + QByteArray::number(::getpid()) + '-' +
               QByteArray::number(counter.fetch_add(1));
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool rawMove(const At& from, const At& to, FileId* newId, FileId* othersId = nullptr);

// Creates `to` exclusively with the content of the regular file `from`, and,
// where the target keeps them, its permission bits and times. The content is
// written under a temporary name beside `to` and takes the name `to` (without
// replacing anything) only when complete. With durable, the data reach the
// disk before success is reported (a move deletes its source next).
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
    At partial{to.folder, {}, to.refusals};
    const int out = createPartial(to.folder, partial.name);
    if (out < 0) {
        closeQuietly(in);
        return false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    const auto bestEffort = [](int result) { return result == 0 || keepsNoAttributes(errno); };
    FileId made;
    bool ok = copyContent(in, out) && bestEffort(::fchmod(out, st.st_mode & 07777)) &&
              bestEffort(::futimens(out, times)) && (!durable || ::fsync(out) == 0) &&
              identityAt(out, "", false, made);
    closeQuietly(in);
    if (::close(out) != 0)
        ok = false;
    if (!ok || !rawMove(partial, to, &made)) {
        removeQuietly(partial);
        return false;
    }
    // Taking its name set the copy's change time: where no birth time tells
    // the copy, the identity is read again under its final name.
    if (!made.hasBirthTime())
        identityAt(to.folder, to.name.constData(), false, made);
    if (copyId)
        *copyId = made;
    return true;
}

// The last step of a move across file systems: the source name goes (or,
// when it cannot, the new entry). A source with other names (hard links)
// lives on under them with one name less and a new change time: what it is
// then goes to *othersId. It is read through a descriptor held across the
// unlink, so it is this very file, whatever takes its name meanwhile.
bool dropSourceOfMany(const At& from, const At& to, bool hasOtherNames, FileId* othersId)
{
    const int kept = hasOtherNames && othersId
                         ? ::openat(from.folder, from.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)
                         : -1;
    const bool dropped = dropSource(from, to);
    if (dropped && kept >= 0) {
        KeepErrno keep;
        identityAt(kept, "", false, *othersId);
    }
    closeQuietly(kept);
    return dropped;
}

// Across file systems: an exclusive copy (a link is recreated as a link), then
// the source goes; the copy is removed when the source cannot be.
bool moveAcross(const At& from, const At& to, FileId* newId, FileId* othersId)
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
    return dropSourceOfMany(from, to, st.st_nlink > 1, othersId);
}

// Where the system has neither the no-replace flag nor hard links: the target
// name is reserved by an exclusive create, and a plain rename goes over that
// empty placeholder. When the rename fails, the placeholder goes, and only a
// name that still holds the very placeholder is removed. The entry may get a
// new identity on such file systems, so it is asked again.
bool moveOverPlaceholder(const At& from, const At& to, FileId* newId)
{
    const int fd = ::openat(to.folder, to.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat placeholder {};
    const bool known = ::fstat(fd, &placeholder) == 0;
    closeQuietly(fd);
    if (known && ::renameat(from.folder, from.name.constData(), to.folder, to.name.constData()) == 0) {
        if (newId)
            identityAt(to.folder, to.name.constData(), false, *newId);
        return true;
    }
    KeepErrno keep;
    struct stat now {};
    if (::fstatat(to.folder, to.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(now.st_mode) &&
        now.st_size == 0 && known && idOf(now) == idOf(placeholder))
        ::unlinkat(to.folder, to.name.constData(), 0);
    return false;
}

// One move without any same-entry reasoning: the no-replace rename, else a
// hard link and unlink where the file system lacks the flag, else a rename
// over a placeholder. Within one file system no data are ever copied; across
// file systems the content is copied and the source removed (its other names,
// if any, then hold what goes to *othersId). A refusal of the flag or of hard
// links is kept for the target folder, and later moves into it go straight to
// what works there.
bool rawMove(const At& from, const At& to, FileId* newId, FileId* othersId)
{
    OpenFolders::Refusals once;
    OpenFolders::Refusals& refused = to.refusals ? *to.refusals : once;
    if (!refused.noReplaceFlag) {
        if (::renameat2(from.folder, from.name.constData(), to.folder, to.name.constData(), RENAME_NOREPLACE) ==
            0)
            return true;
        if (errno == EXDEV)
            return moveAcross(from, to, newId, othersId);
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        refused.noReplaceFlag = true;
    }
    if (!refused.hardLinks) {
        if (::linkat(from.folder, from.name.constData(), to.folder, to.name.constData(), 0) == 0)
            return dropSource(from, to);
        if (errno == EXDEV)
            return moveAcross(from, to, newId, othersId);
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
            return false;
        // Too many links is this file's own limit, not the file system's.
        refused.hardLinks = errno != EMLINK;
    }
    if (moveOverPlaceholder(from, to, newId))
        return true;
    return errno == EXDEV ? moveAcross(from, to, newId, othersId) : false;
}

bool sameFolder(int a, int b)
{
    struct stat sa {}, sb {};
    return ::fstatat(a, "", &sa, AT_EMPTY_PATH) == 0 && ::fstatat(b, "", &sb, AT_EMPTY_PATH) == 0 &&
           idOf(sa) == idOf(sb);
}

// Whether the folder lists `source` and no other entry whose name equals
// `target` ignoring case: then `target` can only have found `source`.
bool onlyCaseVariantIs(int folder, const QByteArray& source, const QByteArray& target)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;  // cannot tell: the name counts as taken
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        closeQuietly(fd);
        return false;
    }
    const QString wanted = decodeName(target);
    bool sourceListed = false;
    bool otherListed = false;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, source.constData()) == 0)
            sourceListed = true;
        else if (decodeName(e->d_name, std::strlen(e->d_name)).compare(wanted, Qt::CaseInsensitive) == 0)
            otherListed = true;
    }
    ::closedir(dir);
    return sourceListed && !otherListed;
}

// After a refused move: whether the target is the very entry of the source.
// It is when both are in one folder and the names are equal, or equal
// ignoring case on a folder that folds case: the folder then lists the source
// and nothing else spelled like the target in any case (a hard link or
// another file would be listed). The identities are not compared: a FUSE
// file system may give each spelling its own inode number.
bool isSameEntry(const At& from, const At& to)
{
    if (!sameFolder(from.folder, to.folder))
        return false;
    if (from.name == to.name)
        return true;
    if (decodeName(from.name).compare(decodeName(to.name), Qt::CaseInsensitive) != 0)
        return false;
    return onlyCaseVariantIs(to.folder, from.name, to.name);
}

// On a folder that ignores case, a.txt and A.txt are one entry and the system
// keeps the old spelling; going through a fresh short name in the same folder
// changes it. Where the moves fall back, the entry may come out with another
// identity: it goes to *newId.
bool changeCase(const At& from, const At& to, FileId* newId)
{
    for (int n = 1; n < 1000; ++n) {
        const At tmp{from.folder, QByteArray(".brindle-case-") + QByteArray::number(n), to.refusals};
        if (!rawMove(from, tmp, nullptr)) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (rawMove(tmp, to, newId))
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
                   const QString& toFolder, const QString& toName, FileId* newId, FileId* othersId)
{
    At from, to;
    if (!resolve(folders, fromFolder, fromName, from) || !resolve(folders, toFolder, toName, to))
        return false;
    to.refusals = &folders.refusalsOf(toFolder);
    // The move itself refuses a taken target, so the usual case costs one
    // call; only a refusal asks whether the target is the source itself.
    if (rawMove(from, to, newId, othersId))
        return true;
    if (errno != EEXIST)
        return false;
    if (!isSameEntry(from, to)) {
        errno = EEXIST;
        return false;
    }
    if (from.name == to.name)
        return true;
    return changeCase(from, to, newId);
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
    to.refusals = &folders.refusalsOf(toFolder);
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
