#include "platform/folder_listing.h"

#include "platform/file_system.h"
#include "platform/names.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Whether a failed status call hid an entry that is there: a vanished entry,
// a dangling link or a loop of links is simply no file.
bool refused(int error)
{
    return error != ENOENT && error != ENOTDIR && error != ELOOP;
}

}  // namespace

FolderReader::FolderReader(const QString& path, bool skipDotFolders) : skipDotFolders_(skipDotFolders)
{
    QByteArray native;
    if (!systemPath(path, native))
        return;
    const int fd = openPath(native, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    stream_ = dir;
    descriptor_ = dirfd(dir);
    statusRead_ = listingRead(descriptor_);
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
        if (nameBlocks_.empty() || blockUsed_ + length + 1 > blockSize_) {
            // Small at first: most folders hold a few dozen names.
            blockSize_ = nameBlocks_.empty() ? kFirstNameBlock : kNameBlock;
            nameBlocks_.emplace_back(blockSize_);
            blockUsed_ = 0;
        }
        char* stored = nameBlocks_.back().data() + blockUsed_;
        std::memcpy(stored, n, length + 1);
        blockUsed_ += length + 1;
        out.emplace_back().native = stored;
    }
    return read;
}

NameTail NameTail::of(QStringView name)
{
    qsizetype at = name.size() - 1;
    while (at >= 0 && name[at] != QLatin1Char('.'))
        --at;
    NameTail tail;
    if (at <= 0)
        return tail;
    tail.length = uint32_t(name.size() - at);
    if (!tail.packed())
        return tail;
    for (uint32_t i = 0; i < kMostUnits; ++i) {
        const uint64_t unit = i < tail.length ? name[at + qsizetype(i)].unicode() : 0u;
        tail.units[i / 4] = (tail.units[i / 4] << 16) | unit;
    }
    return tail;
}

size_t FolderReader::expectedEntries() const
{
    // Directory records take 20 to 40 bytes a name on the usual file
    // systems; a folder that once held far more keeps its size, hence the cap.
    constexpr size_t kBytesPerName = 24;
    constexpr size_t kMostExpected = size_t(1) << 20;
    struct stat st;
    if (descriptor_ < 0 || fstat(descriptor_, &st) != 0 || st.st_size <= 0)
        return 0;
    return std::min(size_t(st.st_size) / kBytesPerName, kMostExpected);
}

void FolderReader::readDetails(FolderEntries& entries, size_t first, size_t last) const
{
    struct stat st;
    for (size_t i = first; i < last; ++i) {
        FolderEntry& entry = entries[i];
        const char* n = entry.native;
        entry.name = decodeName(n, std::strlen(n));
        entry.tail = NameTail::of(entry.name);
        entry.usable = false;
        // The entry itself first: its identity is what a later rename moves.
        EntryFacts facts;
        if (!identityAt(descriptor_, n, false, entry.entryId, &facts, statusRead_)) {
            entry.unreadable = refused(errno);
            continue;
        }
        FileId reached = entry.entryId;
        uint32_t mode = facts.mode;
        // A link counts as what it leads to; a dangling one fails here.
        if (S_ISLNK(mode)) {
            if (fstatat(descriptor_, n, &st, 0) != 0) {
                entry.unreadable = refused(errno);
                continue;
            }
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
    QByteArray native;
    if (!systemPath(path, native))
        return false;
    FileId found;
    EntryFacts facts;
    bool isFolder = false;
    if (native.size() < PATH_MAX) {
        isFolder = identityAt(AT_FDCWD, native.constData(), true, found, &facts) && S_ISDIR(facts.mode);
    } else {
        const int fd = openPath(native, O_PATH | O_DIRECTORY);
        if (fd < 0)
            return false;
        isFolder = identityAt(fd, "", true, found, &facts) && S_ISDIR(facts.mode);
        ::close(fd);
    }
    if (isFolder)
        id = found;
    return isFolder;
}

}  // namespace brindle::platform
