/*
 * Answers questions about mounted volumes through QStorageInfo: which mount holds a path, the
 * mount points, a mount point's label, and the documents folder. Nothing is kept between calls.
 */
#include "platform/mounts.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>

#include "platform/file_system.h"
#include "platform/names.h"

namespace brindle::platform {

MountState mountOf(const QString& path)
{
    MountState state;
    // A relative path or one holding a NUL gives the empty state, with found false.
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return state;
    QString probe = QDir::cleanPath(path);
    // The storage query takes the path through the library's own encoding, so
    // it is asked about the nearest folder whose name survives that.
    while ((!pathTaken(probe) || holdsRawBytes(probe)) && probe != QLatin1String("/")) {
        const qsizetype cut = probe.lastIndexOf(QLatin1Char('/'));
        // A cut at 0 means the parent is the root: "/media" climbs to "/", and "/media/usb/new"
        // (not there yet) climbs to "/media/usb".
        probe = cut <= 0 ? QStringLiteral("/") : probe.left(cut);
    }
    const QStorageInfo info(probe);
    if (!info.isValid())
        return state;
    state.found = true;
    state.ready = info.isReady();
    state.root = info.rootPath();
    return state;
}

QStringList mountRoots()
{
    QStringList roots;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& v : volumes)
        roots << v.rootPath();
    return roots;
}

std::optional<QString> volumeLabel(const QString& root)
{
    if (root.isEmpty())
        return std::nullopt;
    const QStorageInfo info(root);
    // Only an exact mount point counts: "/media/usb/" cleans to "/media/usb" and matches it, but a
    // folder inside the volume does not.
    if (!info.isValid() || !info.isReady() || info.rootPath() != QDir::cleanPath(root))
        return std::nullopt;
    return info.name();
}

QString documentsFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    // The size check keeps a lone "/" while "/home/u/" becomes "/home/u".
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

}  // namespace brindle::platform
