/*
 * Gives the fixed list of system folders and resolves a path with its links followed. When
 * realpath() cannot answer, it opens the path and reads the /proc/self/fd link of that descriptor
 * instead.
 */
#include "platform/system_folders.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/names.h"

namespace brindle::platform {

const QStringList& systemFolders()
{
    // Built on the first call and then shared by every caller.
    static const QStringList list = {
        QStringLiteral("/bin"),   QStringLiteral("/boot"),  QStringLiteral("/etc"),
        QStringLiteral("/lib"),   QStringLiteral("/lib32"), QStringLiteral("/lib64"),
        QStringLiteral("/opt"),   QStringLiteral("/sbin"),  QStringLiteral("/usr"),
    };
    return list;
}

QString realPath(const QString& path)
{
    QByteArray native;
    if (!systemPath(path, native))
        return QString();
    char buf[PATH_MAX];
    // realpath() writes up to PATH_MAX bytes into buf, so longer paths skip it; a failure also
    // falls through.
    if (native.size() < PATH_MAX && ::realpath(native.constData(), buf))
        return decodeName(buf, std::strlen(buf));
    // Too long for realpath(): the system names what the opened path leads to.
    const int fd = openPath(native, O_PATH);
    if (fd < 0)
        return QString();
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    QByteArray target(64 * 1024, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.c_str(), target.data(), size_t(target.size()));
    ::close(fd);
    // readlink() adds no NUL and cuts long targets short. A length that fills the buffer counts as
    // cut, and a target not starting with '/' is refused.
    if (length <= 0 || length >= target.size() || target[0] != '/')
        return QString();
    return decodeName(target.constData(), size_t(length));
}

}  // namespace brindle::platform
