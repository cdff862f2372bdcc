#include "platform/file_system.h"

#include <QFile>

#include <sys/stat.h>

namespace brindle::platform {

namespace {

// The name as the system call needs it, or empty when no call may be made.
QByteArray systemName(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    return QFile::encodeName(path);
}

}  // namespace

bool pathTaken(const QString& path)
{
    const QByteArray name = systemName(path);
    if (name.isEmpty())
        return false;
    struct stat st {};
    return ::lstat(name.constData(), &st) == 0;
}

}  // namespace brindle::platform
