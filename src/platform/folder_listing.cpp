#include "platform/folder_listing.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace brindle::platform {

namespace {

bool isDotOrDotDot(const char* n)
{
    return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

// Names are at most 255 bytes here, so one always fits into a fresh block.
constexpr size_t kFirstNameBlock = 4 * 1024;
constexpr size_t kNameBlock = 64 * 1024;
static_assert(sizeof(dirent::d_name) <= kFirstNameBlock);

FileId idOf(const struct stat& st)
{
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// The code point of the UTF-8 sequence at bytes[i..], advancing i; -1 when the
// sequence is not valid UTF-8 (cut short, overlong, a surrogate, past U+10FFFF).
int32_t nextCodePoint(const unsigned char* bytes, size_t length, size_t& i)
{
    const unsigned char lead = bytes[i];
    int more = 0;
    int32_t cp = 0;
    int32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        return -1;
    }
    if (length - i - 1 < size_t(more))
        return -1;
    for (int k = 1; k <= more; ++k) {
        const unsigned char c = bytes[i + size_t(k)];
        if ((c & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    i += size_t(more) + 1;
    return cp;
}

}  // namespace

QString nameFromNative(const char* bytes, size_t length)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    size_t ascii = 0;
    while (ascii < length && b[ascii] < 0x80)
        ++ascii;
    if (ascii == length)
        return QString::fromLatin1(bytes, static_cast<qsizetype>(length));
    // A name that is not valid in the file-name encoding would be listed under a
    // different name than the one on disk, and every later operation on it would
    // miss the file or hit another one. Decoded here rather than by the library,
    // which drops a leading byte-order mark.
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype n = 0;
    for (size_t i = 0; i < ascii; ++i)
        out[n++] = b[i];
    for (size_t i = ascii; i < length;) {
        if (b[i] < 0x80) {
            out[n++] = b[i++];
            continue;
        }
        const int32_t cp = nextCodePoint(b, length, i);
        if (cp < 0)
            return QString();
        if (cp >= 0x10000) {
            out[n++] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out[n++] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out[n++] = char16_t(cp);
        }
    }
    text.truncate(n);
    return text;
}

FolderReader::FolderReader(const QString& path, bool skipDotFolders) : skipDotFolders_(skipDotFolders)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    stream_ = dir;
    descriptor_ = dirfd(dir);
}

FolderReader::~FolderReader()
{
    // Closed on every way out, so deep trees never pile up open handles.
    if (stream_)
        closedir(static_cast<DIR*>(stream_));
}

size_t FolderReader::readNames(size_t count, FolderEntries& out)
{
    if (!stream_)
        return 0;
    DIR* dir = static_cast<DIR*>(stream_);
    size_t read = 0;
    for (; read < count; ++read) {
        const dirent* e = readdir(dir);
        if (!e)
            break;
        const char* n = e->d_name;
        if (isDotOrDotDot(n))
            continue;
        // A real folder named ".xyz" is skipped anyway: no need to ask for details.
        if (skipDotFolders_ && n[0] == '.' && e->d_type == DT_DIR)
            continue;
        const size_t length = std::strlen(n);
        QString name = nameFromNative(n, length);
        if (name.isNull())
            continue;
        if (nameBlocks_.empty() || blockUsed_ + length + 1 > blockSize_) {
            // Small at first: most folders hold a few dozen names.
            blockSize_ = nameBlocks_.empty() ? kFirstNameBlock : kNameBlock;
            nameBlocks_.emplace_back(blockSize_);
            blockUsed_ = 0;
        }
        char* stored = nameBlocks_.back().data() + blockUsed_;
        std::memcpy(stored, n, length + 1);
        blockUsed_ += length + 1;
        FolderEntry& entry = out.emplace_back();
        entry.name = std::move(name);
        entry.native = stored;
    }
    return read;
}

void FolderReader::readDetails(FolderEntries& entries, size_t first, size_t last) const
{
    struct stat st;
    for (size_t i = first; i < last; ++i) {
        FolderEntry& entry = entries[i];
        const char* n = entry.native;
        entry.usable = false;
        // The entry itself first: its identity is what a later rename moves.
        EntryFacts facts;
        if (!identityAt(descriptor_, n, false, entry.entryId, &facts))
            continue;
        FileId reached = entry.entryId;
        uint32_t mode = facts.mode;
        // A link counts as what it leads to; a dangling one fails here.
        if (S_ISLNK(mode)) {
            if (fstatat(descriptor_, n, &st, 0) != 0)
                continue;
            mode = st.st_mode;
            reached = idOf(st);
            facts.size = static_cast<int64_t>(st.st_size);
            facts.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
        }
        entry.isFolder = S_ISDIR(mode);
        if (!entry.isFolder && !S_ISREG(mode))
            continue;
        if (entry.isFolder && skipDotFolders_ && n[0] == '.')
            continue;
        entry.usable = true;
        if (entry.isFolder) {
            entry.id = reached;
        } else {
            entry.size = facts.size;
            entry.hasLocalMtime = localTimeOf(facts.modifiedSeconds, entry.localMtime);
        }
    }
}

void* mapBuffer(size_t bytes)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

void unmapBuffer(void* buffer, size_t bytes)
{
    munmap(buffer, bytes);
}

void returnFreedMemory()
{
    malloc_trim(0);
}

bool folderIdOf(const QString& path, FileId& id)
{
    const QByteArray native = QFile::encodeName(path);
    FileId found;
    EntryFacts facts;
    if (native.isEmpty() || !identityAt(AT_FDCWD, native.constData(), true, found, &facts) || !S_ISDIR(facts.mode))
        return false;
    id = found;
    return true;
}

}  // namespace brindle::platform
