#include "platform/file_calls.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void removeQuietly(const QByteArray& path)
{
    KeepErrno keep;
    ::unlink(path.constData());
}

bool writeAll(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, static_cast<size_t>(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= w;
    }
    return true;
}

// The last step of a move that made the new entry first: the source goes;
// when it cannot, the new entry goes too, so the file is never left twice.
bool dropSource(const QByteArray& from, const QByteArray& to)
{
    if (::unlink(from.constData()) != 0) {
        removeQuietly(to);
        return false;
    }
    return true;
}

// Copies from the current offsets to the end. copy_file_range first (the
// kernel may share or offload the data); read/write where it is refused.
bool copyContent(int in, int out)
{
    bool useRange = true;
    for (;;) {
        if (useRange) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
                errno != EBADF && errno != EPERM)
                return false;
            useRange = false;  // the offsets stay where the last good call left them
        }
        char buf[1 << 16];
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(out, buf, n))
            return false;
    }
}

// Creates `to` exclusively with the content, permission bits and times of the
// regular file `from`. With durable, the data reach the disk before success
// is reported (a move deletes its source next). Removes a partial target.
bool copyFile(const QByteArray& from, const QByteArray& to, bool durable)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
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
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        closeQuietly(in);
        return false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = copyContent(in, out) && ::fchmod(out, st.st_mode & 07777) == 0 &&
              ::futimens(out, times) == 0 && (!durable || ::fsync(out) == 0);
    closeQuietly(in);
    if (::close(out) != 0)
        ok = false;
    if (!ok)
        removeQuietly(to);
    return ok;
}

// Across file systems: an exclusive copy (a link is recreated as a link), then
// the source goes; the copy is removed when the source cannot be.
bool moveAcross(const QByteArray& from, const QByteArray& to)
{
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        QByteArray target(static_cast<qsizetype>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(from.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0)
            return false;
        if (n >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.truncate(n);
        if (::symlink(target.constData(), to.constData()) != 0)
            return false;
    } else if (S_ISREG(st.st_mode)) {
        if (!copyFile(from, to, true))
            return false;
    } else {
        errno = EXDEV;
        return false;
    }
    return dropSource(from, to);
}

// One move without any same-entry reasoning: the no-replace rename, else a
// hard link and unlink where the file system lacks the flag, else a copy.
bool rawMove(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EXDEV)
        return moveAcross(from, to);
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.constData(), to.constData()) != 0) {
        // No hard links here (or a folder): a copy still never replaces.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK)
            return moveAcross(from, to);
        return false;
    }
    return dropSource(from, to);
}

// The last component of a path and the text before it.
void splitLast(const QString& path, QString& folder, QString& name)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    folder = path.left(cut + 1);
    name = path.mid(cut + 1);
}

// On a file system that ignores case, a.txt and A.txt are one entry and the
// system keeps the old spelling; going through a fresh name changes it.
bool changeCase(const QString& from, const QByteArray& f, const QByteArray& t)
{
    QString folder, name;
    splitLast(from, folder, name);
    for (int n = 1; n < 1000; ++n) {
        const QByteArray tmp = QFile::encodeName(folder + QStringLiteral(".%1.brindle-%2").arg(name).arg(n));
        if (!rawMove(f, tmp)) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (rawMove(tmp, t))
            return true;
        KeepErrno keep;
        rawMove(tmp, f);
        return false;
    }
    errno = EEXIST;
    return false;
}

bool caseOnlyChange(const QString& from, const QString& to)
{
    QString f1, n1, f2, n2;
    splitLast(from, f1, n1);
    splitLast(to, f2, n2);
    return f1 == f2 && n1 != n2 && n1.compare(n2, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool moveNoReplace(const QString& from, const QString& to)
{
    QByteArray f, t;
    if (!systemPath(from, f) || !systemPath(to, t))
        return false;
    // The move itself refuses a taken target, so the usual case costs one
    // call; only a refusal asks whether the target is the source itself.
    if (rawMove(f, t))
        return true;
    if (errno != EEXIST)
        return false;
    struct stat sf {}, st {};
    if (::lstat(f.constData(), &sf) != 0 || ::lstat(t.constData(), &st) != 0)
        return false;
    if (sf.st_dev != st.st_dev || sf.st_ino != st.st_ino) {
        errno = EEXIST;
        return false;
    }
    // The target is the source itself.
    if (caseOnlyChange(from, to))
        return changeCase(from, f, t);
    return true;
}

bool copyNoReplace(const QString& from, const QString& to)
{
    QByteArray f, t;
    if (!systemPath(from, f) || !systemPath(to, t))
        return false;
    return copyFile(f, t, false);
}

bool deleteFileEntry(const QString& path)
{
    QByteArray p;
    if (!systemPath(path, p))
        return false;
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return ::unlink(p.constData()) == 0;
}

bool createOneFolder(const QString& path)
{
    QByteArray p;
    if (!systemPath(path, p))
        return false;
    return ::mkdir(p.constData(), 0777) == 0;
}

}  // namespace brindle::platform
