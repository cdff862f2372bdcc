#include "checks.h"

#include <QFile>
#include <QSet>

#include <sys/stat.h>

namespace bench {

using namespace brindle;

namespace {

bool exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

int64_t nameTextBytes(const FileGrid& g)
{
    int64_t bytes = 0;
    for (int i = 0; i < g.recordCount(); ++i)
        bytes += g.record(i).sourceName.size() * int64_t(sizeof(QChar));
    return bytes;
}

QString checkDefaultPreview(const FileGrid& g)
{
    for (int i = 0; i < g.recordCount(); ++i)
        if (g.record(i).newName != g.record(i).sourceName)
            return QStringLiteral("%1 became %2").arg(g.record(i).sourceName, g.record(i).newName);
    return {};
}

QString checkSevenItemPreview(const FileGrid& g)
{
    QSet<QString> seen;
    seen.reserve(g.recordCount());
    for (int i = 0; i < g.recordCount(); ++i) {
        const FileRow& r = g.record(i);
        if (r.newName.isEmpty())
            return QStringLiteral("%1 has no new name").arg(r.sourceName);
        if (r.newName == r.sourceName)
            return QStringLiteral("%1 kept its name").arg(r.sourceName);
        const QString key = r.folderPath + r.newName;
        if (seen.contains(key))
            return QStringLiteral("two rows named %1").arg(key);
        seen.insert(key);
    }
    return {};
}

QString checkRenamedInPlace(const FileGrid& g)
{
    for (int i = 0; i < g.recordCount(); ++i) {
        const FileRow& r = g.record(i);
        if (!r.renamedByLastRun || r.statusText != StatusText::Done)
            return QStringLiteral("%1 not marked done").arg(r.sourceName);
        if (!exists(r.folderPath + r.newName))
            return QStringLiteral("%1 missing").arg(r.folderPath + r.newName);
        if (exists(r.folderPath + r.originalName))
            return QStringLiteral("%1 still there").arg(r.folderPath + r.originalName);
    }
    return {};
}

QString checkCopied(const FileGrid& g, const QString& sourceFolder, const QString& outputFolder)
{
    for (int i = 0; i < g.recordCount(); ++i) {
        const FileRow& r = g.record(i);
        if (!r.renamedByLastRun || r.statusText != StatusText::Done)
            return QStringLiteral("%1 not marked done").arg(r.sourceName);
        const QString copy = outputFolder + r.folderPath.mid(sourceFolder.size()) + r.newName;
        if (!exists(copy))
            return QStringLiteral("%1 missing").arg(copy);
        if (!exists(r.folderPath + r.sourceName))
            return QStringLiteral("source %1 gone").arg(r.folderPath + r.sourceName);
    }
    return {};
}

QString checkUndone(const FileGrid& g)
{
    for (int i = 0; i < g.recordCount(); ++i) {
        const FileRow& r = g.record(i);
        if (r.renamedByLastRun || !r.originalName.isEmpty() || r.statusText != StatusText::Waiting)
            return QStringLiteral("%1 still holds undo state").arg(r.sourceName);
        if (!exists(r.folderPath + r.sourceName))
            return QStringLiteral("%1 missing").arg(r.folderPath + r.sourceName);
    }
    return {};
}

}  // namespace bench
