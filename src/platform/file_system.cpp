#include "platform/file_system.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace brindle::platform {

bool systemPath(const QString& path, QByteArray& out)
{
    if (path.isEmpty() || path.contains(QChar(0))) {
        errno = EINVAL;
        return false;
    }
    out = QFile::encodeName(path);
    return true;
}

bool pathTaken(const QString& path)
{
    QByteArray name;
    if (!systemPath(path, name))
        return false;
    struct stat st {};
    return ::lstat(name.constData(), &st) == 0;
}

bool nameFits(const QString& name) { return QFile::encodeName(name).size() <= NAME_MAX; }

}  // namespace brindle::platform
