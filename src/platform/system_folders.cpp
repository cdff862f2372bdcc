#include "platform/system_folders.h"

#include <QFile>

#include <climits>
#include <cstdlib>

#include "platform/file_system.h"

namespace brindle::platform {

const QStringList& systemFolders()
{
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
    if (!::realpath(native.constData(), buf))
        return QString();
    return QFile::decodeName(buf);
}

}  // namespace brindle::platform
