/*
 * Sets a path's immutable attribute through the FS_IOC_GETFLAGS and FS_IOC_SETFLAGS ioctls for the
 * life of an ImmutableFlag. `set_` records whether the flag holds, and `whyNot_` records the
 * system's message when it could not be set. clear() and the destructor take the flag off again.
 */
#include "support/immutable_flag.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brindle::test {

namespace {

// Sets or clears the immutable attribute; 0 or the errno of the failed call.
int changeImmutable(const QString& path, bool on)
{
    // Read-only access is enough for the flag ioctls, so folders open as well as files.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int flags = 0;
    int code = 0;
    // The current flags are read first, so only the immutable bit changes.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        code = errno;
    } else {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            code = errno;
    }
    ::close(fd);
    return code;
}

}  // namespace

ImmutableFlag::ImmutableFlag(const QString& path) : path_(path)
{
    const int code = changeImmutable(path, true);
    set_ = code == 0;
    if (!set_)
        whyNot_ = QStringLiteral("cannot make %1 immutable: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
}

ImmutableFlag::~ImmutableFlag() { clear(); }

void ImmutableFlag::clear()
{
    // `set_` drops only when clearing succeeds, so a failed clear is tried again by the
    // destructor.
    if (set_ && changeImmutable(path_, false) == 0)
        set_ = false;
}

}  // namespace brindle::test
