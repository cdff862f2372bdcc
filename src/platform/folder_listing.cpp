#include "platform/folder_listing.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace brindle::platform {

namespace {

// Closes the folder on every way out, so deep trees never pile up open handles.
struct DirCloser {
    DIR* dir;
    ~DirCloser()
    {
        if (dir)
            closedir(dir);
    }
};

bool isDotOrDotDot(const char* n)
{
    return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

}  // namespace

QString nameFromNative(const char* bytes, size_t length)
{
    bool ascii = true;
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes, static_cast<qsizetype>(length));
    const QByteArray raw = QByteArray::fromRawData(bytes, static_cast<qsizetype>(length));
    QString text = QFile::decodeName(raw);
    // A name that is not valid in the file-name encoding would be listed under a
    // different name than the one on disk, and every later operation on it would
    // miss the file or hit another one.
    if (QFile::encodeName(text) != raw)
        return QString();
    return text;
}

bool listFolder(const QString& path, bool skipDotFolders, std::vector<FolderEntry>& out)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    DirCloser closer{dir};
    const int dfd = dirfd(dir);

    struct stat st;
    while (const dirent* e = readdir(dir)) {
        const char* n = e->d_name;
        if (isDotOrDotDot(n))
            continue;
        // A real folder named ".xyz" is skipped anyway: no need to ask for details.
        if (skipDotFolders && n[0] == '.' && e->d_type == DT_DIR)
            continue;
        // The entry itself first: its identity is what a later rename moves.
        if (fstatat(dfd, n, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const FileId entryId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
        // A link counts as what it leads to; a dangling one fails here.
        if (S_ISLNK(st.st_mode) && fstatat(dfd, n, &st, 0) != 0)
            continue;
        const bool isDir = S_ISDIR(st.st_mode);
        if (!isDir && !S_ISREG(st.st_mode))
            continue;
        if (isDir && skipDotFolders && n[0] == '.')
            continue;
        QString name = nameFromNative(n, std::strlen(n));
        if (name.isNull())
            continue;
        FolderEntry& entry = out.emplace_back();
        entry.name = std::move(name);
        entry.isFolder = isDir;
        entry.entryId = entryId;
        if (isDir) {
            entry.id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
        } else {
            entry.size = static_cast<int64_t>(st.st_size);
            entry.mtime = static_cast<int64_t>(st.st_mtim.tv_sec);
        }
    }
    return true;
}

bool folderIdOf(const QString& path, FileId& id)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

}  // namespace brindle::platform
