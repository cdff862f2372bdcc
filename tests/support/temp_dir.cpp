#include "support/temp_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace brindle::test {

TempDir::TempDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

TempDir::TempDir(const QString& base) : dir_(base + QStringLiteral("/brindle-test-XXXXXX"))
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::path() const { return dir_.path(); }

QString TempDir::file(const QString& rel) const { return dir_.path() + QLatin1Char('/') + rel; }

QString TempDir::write(const QString& rel, const QByteArray& content)
{
    const QString p = file(rel);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write fixture file");
    f.write(content);
    return p;
}

QString TempDir::mkdir(const QString& rel)
{
    const QString p = file(rel);
    QDir().mkpath(p);
    return p;
}

bool TempDir::exists(const QString& rel) const { return QFileInfo::exists(file(rel)); }

QByteArray TempDir::read(const QString& rel) const
{
    QFile f(file(rel));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList TempDir::files() const
{
    QStringList out;
    QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir base(dir_.path());
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace brindle::test
