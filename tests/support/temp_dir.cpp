/*
 * Gives each test a temporary folder that throws on construction when it cannot be made. Fixture
 * helpers go through Qt paths, or through raw bytes and descriptors for names that need not be
 * UTF-8 and trees deeper than the path limit. The destructor empties the tree itself through
 * descriptors before QTemporaryDir removes the folder that is left.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <vector>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace brindle::test {

namespace {

// Empties the folder open as `fd` (and closes it), relative to descriptors
// only, so that no path length or name encoding stands in the way.
void emptyFolder(int fd)
{
    // fdopendir takes over `fd`, and closedir closes it later; only on failure is it closed by
    // hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> folders;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        // An unlinkat without flags removes files and symlinks but fails on a folder, so folders
        // are set aside for a second pass.
        if (::unlinkat(fd, e->d_name, 0) != 0)
            folders.emplace_back(e->d_name);
    }
    for (const std::string& name : folders) {
        // O_NOFOLLOW opens only a real folder. It is emptied recursively and then removed with
        // AT_REMOVEDIR.
        const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0)
            emptyFolder(sub);
        ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    }
    ::closedir(dir);
}

}  // namespace

TempDir::TempDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

// QTemporaryDir replaces the X's with random characters to make a fresh name below `base`.
TempDir::TempDir(const QString& base) : dir_(base + QStringLiteral("/brindle-test-XXXXXX"))
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // When the folder cannot be opened, nothing is emptied here, and only QTemporaryDir's own
    // removal is left.
    const int fd = ::open(QFile::encodeName(dir_.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        emptyFolder(fd);
}

QString TempDir::path() const { return dir_.path(); }

QString TempDir::file(const QString& rel) const { return dir_.path() + QLatin1Char('/') + rel; }

QString TempDir::write(const QString& rel, const QByteArray& content)
{
    const QString p = file(rel);
    // Creates any missing parent folders first, so "a/b/c.txt" works in an empty folder.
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
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList TempDir::files() const
{
    QStringList out;
    // Hidden and System include dot files and special files; folders are walked but not listed.
    QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir base(dir_.path());
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    // Sorted so that tests can compare against a fixed list.
    out.sort();
    return out;
}

}  // namespace brindle::test

namespace brindle::test {

QByteArray TempDir::writeBytes(const QByteArray& name, const QByteArray& content, const QByteArray& folder)
{
    const QByteArray base = QFile::encodeName(path());
    const QByteArray full = (folder.isEmpty() ? base : base + '/' + folder) + '/' + name;
    // O_EXCL makes an existing name fail. A failed open or a short write throws.
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, content.constData(), size_t(content.size())) != content.size())
        throw std::runtime_error("cannot write fixture file");
    ::close(fd);
    return full;
}

// Each level is made and then opened relative to the previous folder's descriptor, and the old
// descriptor is closed, so no call sees the whole path. For example, part "d", levels 3 and name
// "f" give <path>/d/d/d/f.
QByteArray TempDir::writeDeep(const QByteArray& part, int levels, const QByteArray& name)
{
    QByteArray path = QFile::encodeName(dir_.path());
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        const int made = ::mkdirat(fd, part.constData(), 0755);
        // A failed mkdirat, for example when the name already exists, leaves fd at -1, which ends
        // the loop and throws below.
        const int next = made == 0 ? ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(fd);
        fd = next;
        path += '/' + part;
    }
    const int file = fd < 0 ? -1 : ::openat(fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
    if (file < 0)
        throw std::runtime_error("cannot make the deep fixture");
    ::close(file);
    return path + '/' + name;
}

QList<QByteArray> TempDir::entryBytes(const QString& rel) const
{
    QList<QByteArray> names;
    // An empty `rel` lists the folder itself; a missing folder yields an empty list.
    DIR* dir = ::opendir(QFile::encodeName(rel.isEmpty() ? path() : file(rel)).constData());
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names << QByteArray(e->d_name);
    }
    ::closedir(dir);
    // Sorted by byte value, the order QByteArray compares in.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace brindle::test
