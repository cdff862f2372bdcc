/*
 * Checks each stage's result, either against the disk or against names worked out here without the
 * engine. Each check walks the grid's records, or its display rows for the seven-item preview,
 * stops at the first wrong row and returns a message naming it; an empty string means every row
 * passed. File facts come from lstat and localtime_r, so a link is judged as itself and dates
 * follow the process's local time zone. The expected-name builders share trimmedName and
 * fourDigits, and checkSevenItemPreview feeds them the counter in display order.
 */
#include "checks.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QTime>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace bench {

using namespace brindle;

namespace {

bool exists(const QString& path)
{
    struct stat st {};
    // lstat reports the link itself, so a dangling symbolic link still counts as existing.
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

QString checkLoadAgainstDisk(const FileGrid& g, const std::vector<std::string>& diskFiles)
{
    // The names: every file on disk once, and nothing else.
    QSet<QString> onDisk;
    onDisk.reserve(qsizetype(diskFiles.size()));
    for (const std::string& p : diskFiles)
        onDisk.insert(QFile::decodeName(QByteArray::fromStdString(p)));
    QSet<QString> listed;
    listed.reserve(g.recordCount());
    for (int i = 0; i < g.recordCount(); ++i) {
        const FileRow& r = g.record(i);
        // The path is plain concatenation, so a row matches only if folderPath ends with its
        // separator, as in "<root>/d1/" + "a.txt".
        QString path = r.folderPath + r.sourceName;
        if (!onDisk.contains(path))
            return QStringLiteral("%1 listed but not on disk").arg(path);
        if (listed.contains(path))
            return QStringLiteral("%1 listed twice").arg(path);
        listed.insert(std::move(path));
    }
    // After the loop, every row is on disk and no row repeats, so equal counts mean no disk file
    // is left unlisted; repeated paths in diskFiles collapse in the set.
    if (listed.size() != onDisk.size())
        return QStringLiteral("%1 rows for %2 files on disk").arg(listed.size()).arg(onDisk.size());
    // Sizes and dates, read again here and turned into local time by the C
    // library itself.
    for (int i = 0; i < g.recordCount(); ++i) {
        const FileRow& r = g.record(i);
        struct stat st {};
        if (::lstat(QFile::encodeName(r.folderPath + r.sourceName).constData(), &st) != 0)
            return QStringLiteral("%1 missing").arg(r.sourceName);
        if (r.size != int64_t(st.st_size))
            return QStringLiteral("%1: size %2, on disk %3").arg(r.sourceName).arg(r.size).arg(st.st_size);
        struct tm local {};
        // localtime_r fills tm_year from 1900 and tm_mon from 0, hence the +1900 and +1 below.
        localtime_r(&st.st_mtime, &local);
        const QDate day(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        // A leap second (tm_sec 60) would make an invalid QTime, so it is clamped to 59.
        const QTime time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
        // Only the day and the whole-second time are compared, so milliseconds on the row's date
        // do not matter.
        if (r.date.day() != day || r.date.timeOfDay() != time)
            return QStringLiteral("%1: date %2 %3, on disk %4 %5")
                .arg(r.sourceName, r.date.day().toString(Qt::ISODate), r.date.timeOfDay().toString(Qt::ISODate),
                     day.toString(Qt::ISODate), time.toString(Qt::ISODate));
    }
    return {};
}

QString checkDefaultPreview(const FileGrid& g)
{
    for (int i = 0; i < g.recordCount(); ++i)
        if (g.record(i).newName != g.record(i).sourceName)
            return QStringLiteral("%1 became %2").arg(g.record(i).sourceName, g.record(i).newName);
    return {};
}

QString trimmedName(QString name)
{
    // Trailing dots and blanks are chopped one at a time in any mix, so "a. ." becomes "a".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// Pads to at least four digits: 7 gives "0007", while 12345 stays "12345".
QString fourDigits(int n) { return QString::asprintf("%04d", n); }

QString expectedSevenItemName(const QString& sourceName, const QDate& fileDay, int counter)
{
    // Worked out from the pattern's definition with Qt's own text functions,
    // never through the engine: name and extension split at the last dot.
    const qsizetype dot = sourceName.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? sourceName : sourceName.left(dot);
    // Without a dot the extension is empty, so the built name ends in "." and trimmedName removes
    // it, as in "README" becoming "readme-<day>_0001".
    const QString ext = dot < 0 ? QString() : sourceName.mid(dot + 1);
    const QString lowered = name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    return trimmedName(lowered + QLatin1Char('-') + fileDay.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_') +
                       fourDigits(counter) + QLatin1Char('.') + ext.toLower());
}

QString expectedLowerExtensionName(const QString& sourceName)
{
    const qsizetype dot = sourceName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return trimmedName(sourceName);
    // The dot and everything before it are kept, so "A.TXT" becomes "A.txt".
    return trimmedName(sourceName.left(dot + 1) + sourceName.mid(dot + 1).toLower());
}

QString expectedCounterPrefixName(const QString& sourceName, int counter)
{
    // For example, counter 1 and "x.txt" give "0001_x.txt".
    return trimmedName(fourDigits(counter) + QLatin1Char('_') + sourceName);
}

QString checkSevenItemPreview(const FileGrid& g)
{
    // The counter restarts at every group row and counts the rows below it
    // in the order the grid shows them.
    int counter = 1;
    for (int i = 0; i < g.displayRowCount(); ++i) {
        const DisplayRow& d = g.displayRow(i);
        if (d.isGroup) {
            counter = 1;
            continue;
        }
        const FileRow& r = g.record(d.record);
        // The date is read from disk for each row and not taken from the grid, so a wrong date in
        // the grid shows up here.
        struct stat st {};
        if (::lstat(QFile::encodeName(r.folderPath + r.sourceName).constData(), &st) != 0)
            return QStringLiteral("%1 missing").arg(r.sourceName);
        struct tm local {};
        localtime_r(&st.st_mtime, &local);
        const QDate day(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        // The counter is used and then advanced, so the first row under a group gets 0001.
        const QString expected = expectedSevenItemName(r.sourceName, day, counter++);
        if (r.newName != expected)
            return QStringLiteral("%1 became %2, not %3").arg(r.sourceName, r.newName, expected);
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
        // A rename in place must free the old name; checkCopied requires the opposite.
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
        // mid(sourceFolder.size()) keeps the part of the row's folder below the loaded folder, so
        // the copy is looked for at the same relative place under outputFolder.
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
        // After an undo, a row must hold no original name, no last-run flag and the Waiting
        // status.
        if (r.renamedByLastRun || !r.originalName.isEmpty() || r.statusText != StatusText::Waiting)
            return QStringLiteral("%1 still holds undo state").arg(r.sourceName);
        if (!exists(r.folderPath + r.sourceName))
            return QStringLiteral("%1 missing").arg(r.folderPath + r.sourceName);
    }
    return {};
}

}  // namespace bench
