/*
 * Checks the platform file calls on real files in a temporary folder: existence tests that also
 * see dangling links, moves and copies that never replace an existing name, deletion, one-level
 * folder creation, and the forms that work relative to folders held open by an OpenFolders cache.
 * The helpers read raw lstat results, set times and mode with utimensat and chmod, and create
 * symbolic links directly, so the results are checked against the kernel's view and not through
 * the calls under test. Tests that need a second file system use a folder under /dev/shm and are
 * skipped when none is found.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_calls.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::TempDir;

namespace {

// lstat describes a link itself rather than its target; when the call fails, the zero-filled
// struct is returned.
struct stat lstatOf(const QString& p)
{
    struct stat st {};
    ::lstat(QFile::encodeName(p).constData(), &st);
    return st;
}

void setTimesAndMode(const QString& p, time_t mtime, mode_t mode)
{
    // times[0] is the access time and times[1] the modification time. For mtime 1'400'000'000,
    // access becomes 1'399'999'900, so a copy that reused the access time would be caught.
    const struct timespec times[2] = {{mtime - 100, 0}, {mtime, 0}};
    // As with any gtest helper, a failed ASSERT here returns only from the helper, and the test
    // goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), mode), 0);
}

void symlinkTo(const QString& target, const QString& link)
{
    // symlink does not require the target to exist, which is how the dangling links below are
    // made.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

// A fresh folder under /dev/shm when that is another file system than the
// temp folder's, else null.
std::unique_ptr<QTemporaryDir> otherFileSystemFolder(const TempDir& t)
{
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir())
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/brindle-test-XXXXXX"));
    // Equal st_dev values mean the same file system, so there is no cross-device case to test; the
    // temporary folder is then removed when the pointer drops.
    if (!dir->isValid() || lstatOf(dir->path()).st_dev == lstatOf(t.path()).st_dev)
        return nullptr;
    return dir;
}

TEST(FileCallsTest, PathTakenSeesDanglingLinksAndNoWildcards)
{
    TempDir t;
    t.write(QStringLiteral("a*b"));
    symlinkTo(t.file(QStringLiteral("gone")), t.file(QStringLiteral("dangling")));
    // "a*b" is a literal name. "a?b" and "*" would match it if wildcards were expanded, so their
    // false results show they are not.
    EXPECT_TRUE(platform::pathTaken(t.file(QStringLiteral("a*b"))));
    // A link whose target is gone still takes the name.
    EXPECT_TRUE(platform::pathTaken(t.file(QStringLiteral("dangling"))));
    EXPECT_TRUE(platform::pathTaken(t.path()));
    EXPECT_FALSE(platform::pathTaken(t.file(QStringLiteral("a?b"))));
    EXPECT_FALSE(platform::pathTaken(t.file(QStringLiteral("*"))));
    // An empty path names nothing.
    EXPECT_FALSE(platform::pathTaken(QString()));
}

TEST(FileCallsTest, MoveRenamesAndKeepsContent)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"), "alpha");
    t.mkdir(QStringLiteral("sub"));
    EXPECT_TRUE(platform::moveNoReplace(t.file(QStringLiteral("a.txt")), t.file(QStringLiteral("sub/b.txt"))));
    EXPECT_EQ(t.files(), QStringList{QStringLiteral("sub/b.txt")});
    EXPECT_EQ(t.read(QStringLiteral("sub/b.txt")), "alpha");
}

TEST(FileCallsTest, MoveNeverReplacesAnything)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"), "alpha");
    t.write(QStringLiteral("b.txt"), "beta");
    t.mkdir(QStringLiteral("folder"));
    symlinkTo(t.file(QStringLiteral("gone")), t.file(QStringLiteral("dangling")));
    // A taken name of any kind (file, folder or dangling link) blocks the move.
    for (const char* taken : {"b.txt", "folder", "dangling"}) {
        SCOPED_TRACE(taken);
        // errno is cleared first, so EEXIST can only come from this call.
        errno = 0;
        EXPECT_FALSE(platform::moveNoReplace(t.file(QStringLiteral("a.txt")), t.file(QString::fromUtf8(taken))));
        EXPECT_EQ(errno, EEXIST);
        EXPECT_EQ(t.read(QStringLiteral("a.txt")), "alpha");
    }
    EXPECT_EQ(t.read(QStringLiteral("b.txt")), "beta");
    EXPECT_TRUE(QFileInfo(t.file(QStringLiteral("folder"))).isDir());
    EXPECT_TRUE(QFileInfo(t.file(QStringLiteral("dangling"))).isSymLink());
}

TEST(FileCallsTest, MoveOntoItselfSucceedsAndChangesNothing)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"), "alpha");
    EXPECT_TRUE(platform::moveNoReplace(t.file(QStringLiteral("a.txt")), t.file(QStringLiteral("a.txt"))));
    // The same file reached through a differently spelled folder.
    EXPECT_TRUE(platform::moveNoReplace(t.file(QStringLiteral("a.txt")), t.path() + QStringLiteral("/./a.txt")));
    EXPECT_EQ(t.files(), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(t.read(QStringLiteral("a.txt")), "alpha");
    // Moving a missing file onto its own name fails.
    EXPECT_FALSE(platform::moveNoReplace(t.file(QStringLiteral("none")), t.file(QStringLiteral("none"))));
}

TEST(FileCallsTest, CaseOnlyRenameGivesTheNewSpelling)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"), "alpha");
    EXPECT_TRUE(platform::moveNoReplace(t.file(QStringLiteral("a.txt")), t.file(QStringLiteral("A.TXT"))));
    // Only the new spelling remains in the listing.
    EXPECT_EQ(t.files(), QStringList{QStringLiteral("A.TXT")});
}

TEST(FileCallsTest, CaseVariantHardLinksStayWhenTheSpellingCannotChange)
{
    // Two names of one file that differ only in case: the change of case must
    // fail without losing either name.
    TempDir t;
    t.write(QStringLiteral("a.txt"), "alpha");
    // Both names point to one inode, which is what makes the case change impossible without losing
    // a name.
    ASSERT_EQ(::link(QFile::encodeName(t.file(QStringLiteral("a.txt"))).constData(),
                     QFile::encodeName(t.file(QStringLiteral("A.txt"))).constData()),
              0);
    EXPECT_FALSE(platform::moveNoReplace(t.file(QStringLiteral("a.txt")), t.file(QStringLiteral("A.txt"))));
    EXPECT_EQ(t.files(), (QStringList{QStringLiteral("A.txt"), QStringLiteral("a.txt")}));
}

TEST(FileCallsTest, MoveAcrossFileSystemsCopiesThenDeletes)
{
    TempDir t;
    const auto other = otherFileSystemFolder(t);
    if (!other)
        GTEST_SKIP() << "no folder on a second file system (/dev/shm) on this machine";
    const QString far = other->path();
    const QString src = t.write(QStringLiteral("a.txt"), "alpha");
    // Mode 0640 and an old mtime are set so that their survival across the copy can be checked.
    setTimesAndMode(src, 1'400'000'000, 0640);
    symlinkTo(QStringLiteral("a.txt"), t.file(QStringLiteral("link")));
    // b.txt stays free, but taken.txt already exists on the far side, so the first move must fail
    // and leave the source.
    QFile::copy(src, far + QStringLiteral("/taken.txt"));

    EXPECT_FALSE(platform::moveNoReplace(src, far + QStringLiteral("/taken.txt")));
    EXPECT_TRUE(QFileInfo::exists(src));

    ASSERT_TRUE(platform::moveNoReplace(src, far + QStringLiteral("/b.txt")));
    EXPECT_FALSE(QFileInfo::exists(src));
    QFile moved(far + QStringLiteral("/b.txt"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "alpha");
    const struct stat st = lstatOf(far + QStringLiteral("/b.txt"));
    EXPECT_EQ(st.st_mtim.tv_sec, 1'400'000'000);
    // Masking with 07777 keeps the permission bits and drops the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A link travels as a link.
    ASSERT_TRUE(platform::moveNoReplace(t.file(QStringLiteral("link")), far + QStringLiteral("/link")));
    EXPECT_EQ(QFileInfo(far + QStringLiteral("/link")).symLinkTarget(), far + QStringLiteral("/a.txt"));
    // The source file and the link have both left the temporary folder.
    EXPECT_TRUE(t.files().isEmpty());
}

TEST(FileCallsTest, TwoNamesOfOneFileAreTwoEntries)
{
    // Hard links: the target name is taken, in the same folder and in another.
    TempDir t;
    t.write(QStringLiteral("a.txt"), "alpha");
    t.mkdir(QStringLiteral("sub"));
    for (const char* second : {"b.txt", "sub/c.txt"}) {
        SCOPED_TRACE(second);
        // Each pass adds a hard link to a.txt, so the target name exists as a second name of the
        // same file.
        ASSERT_EQ(::link(QFile::encodeName(t.file(QStringLiteral("a.txt"))).constData(),
                         QFile::encodeName(t.file(QString::fromLatin1(second))).constData()),
                  0);
        errno = 0;
        EXPECT_FALSE(platform::moveNoReplace(t.file(QStringLiteral("a.txt")), t.file(QString::fromLatin1(second))));
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_EQ(t.files(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("sub/c.txt")}));
}

TEST(FileCallsTest, FolderRelativeCallsGiveTheIdentitiesTheyLeave)
{
    TempDir t;
    // The folder-relative calls take the folder with a trailing slash and a bare entry name.
    const QString folder = t.path() + QLatin1Char('/');
    t.write(QStringLiteral("a.txt"), "alpha");
    symlinkTo(QStringLiteral("a.txt"), t.file(QStringLiteral("link")));
    platform::OpenFolders folders;

    platform::EntryStatus file, link;
    ASSERT_TRUE(platform::entryStatus(folders, folder, QStringLiteral("a.txt"), file));
    EXPECT_EQ(file.id.inode, lstatOf(t.file(QStringLiteral("a.txt"))).st_ino);
    EXPECT_FALSE(file.isLink);
    ASSERT_TRUE(platform::entryStatus(folders, folder, QStringLiteral("link"), link));
    EXPECT_TRUE(link.isLink);
    // The link is examined without being followed, so it has its own inode.
    EXPECT_NE(link.id, file.id);  // the link's own identity
    errno = 0;
    EXPECT_FALSE(platform::entryStatus(folders, folder, QStringLiteral("none"), file));
    EXPECT_EQ(errno, ENOENT);

    platform::FileId copyId;
    // A copy is a new file, so copyId differs from the source's identity.
    ASSERT_TRUE(platform::copyNoReplace(folders, folder, QStringLiteral("a.txt"), folder, QStringLiteral("c.txt"),
                                        &copyId));
    EXPECT_EQ(copyId.inode, lstatOf(t.file(QStringLiteral("c.txt"))).st_ino);
    EXPECT_NE(copyId, file.id);

    // A move keeps the entry and leaves newId alone.
    platform::FileId newId;
    // A rename on one file system keeps the inode, checked below, so newId is left unset.
    ASSERT_TRUE(platform::moveNoReplace(folders, folder, QStringLiteral("a.txt"), folder, QStringLiteral("b.txt"),
                                        &newId));
    EXPECT_FALSE(newId.known());
    EXPECT_EQ(lstatOf(t.file(QStringLiteral("b.txt"))).st_ino, file.id.inode);
    // Names that would reach another folder, or be cut short, name nothing.
    for (const QString& bad : {QStringLiteral("x/b.txt"), QString(), QStringLiteral("b") + QChar(0)}) {
        errno = 0;
        EXPECT_FALSE(platform::moveNoReplace(folders, folder, QStringLiteral("b.txt"), folder, bad));
        EXPECT_EQ(errno, EINVAL);
    }
    EXPECT_TRUE(platform::deleteFileEntry(folders, folder, QStringLiteral("c.txt")));
    EXPECT_EQ(t.files(), (QStringList{QStringLiteral("b.txt"), QStringLiteral("link")}));
}

TEST(FileCallsTest, AMoveAcrossFileSystemsGivesTheNewFilesIdentity)
{
    TempDir t;
    const auto other = otherFileSystemFolder(t);
    if (!other)
        GTEST_SKIP() << "no folder on a second file system (/dev/shm) on this machine";
    t.write(QStringLiteral("a.txt"), "alpha");
    platform::OpenFolders folders;
    platform::FileId newId;
    // Across file systems the file gets a new inode, and newId reports its device and inode.
    ASSERT_TRUE(platform::moveNoReplace(folders, t.path() + QLatin1Char('/'), QStringLiteral("a.txt"),
                                        other->path() + QLatin1Char('/'), QStringLiteral("b.txt"), &newId));
    const struct stat st = lstatOf(other->path() + QStringLiteral("/b.txt"));
    EXPECT_EQ(newId.device, static_cast<uint64_t>(st.st_dev));
    EXPECT_EQ(newId.inode, static_cast<uint64_t>(st.st_ino));
}

TEST(FileCallsTest, LinkTargetsRelativeOrNot)
{
    TempDir t;
    const QString folder = t.path() + QLatin1Char('/');
    t.write(QStringLiteral("a.txt"));
    symlinkTo(QStringLiteral("a.txt"), t.file(QStringLiteral("relative")));
    symlinkTo(QStringLiteral("../x/a.txt"), t.file(QStringLiteral("upward")));
    symlinkTo(t.file(QStringLiteral("a.txt")), t.file(QStringLiteral("absolute")));
    platform::OpenFolders folders;
    EXPECT_TRUE(platform::linkTargetIsRelative(folders, folder, QStringLiteral("relative")));
    // An upward target counts as relative even though it points nowhere.
    EXPECT_TRUE(platform::linkTargetIsRelative(folders, folder, QStringLiteral("upward")));
    EXPECT_FALSE(platform::linkTargetIsRelative(folders, folder, QStringLiteral("absolute")));
    // A plain file is not a link, and a missing entry is not a relative link.
    EXPECT_FALSE(platform::linkTargetIsRelative(folders, folder, QStringLiteral("a.txt")));
    EXPECT_FALSE(platform::linkTargetIsRelative(folders, folder, QStringLiteral("none")));
}

TEST(FileCallsTest, OpenFoldersServeManyFoldersAndOneCreatedLater)
{
    TempDir t;
    platform::OpenFolders folders;
    const QString late = t.file(QStringLiteral("late")) + QLatin1Char('/');
    // A folder that does not exist yet has no descriptor, so -1 is returned.
    EXPECT_EQ(folders.descriptorOf(late), -1);
    t.write(QStringLiteral("late/a"));
    // Once the folder exists it is found, so the earlier miss was not kept.
    EXPECT_GE(folders.descriptorOf(late), 0);
    // More folders than stay open, visited twice: each still answers.
    for (int round = 0; round < 2; ++round) {
        // Round 0 creates folders f0 to f99; round 1 visits them again through the same cache.
        for (int i = 0; i < 100; ++i) {
            const QString rel = QStringLiteral("f%1").arg(i);
            if (round == 0)
                t.write(rel + QStringLiteral("/a"));
            platform::EntryStatus status;
            EXPECT_TRUE(platform::entryStatus(folders, t.file(rel) + QLatin1Char('/'), QStringLiteral("a"), status))
                << i;
        }
    }
}

TEST(FileCallsTest, CopyKeepsContentModeAndTime)
{
    TempDir t;
    // 200,000 bytes of 'z' make the content check cover a file far longer than the short texts
    // used elsewhere.
    const QString src = t.write(QStringLiteral("a.txt"), QByteArray(200'000, 'z'));
    // Mode 0604 and mtime 1'300'000'000 must both reach the copy.
    setTimesAndMode(src, 1'300'000'000, 0604);
    ASSERT_TRUE(platform::copyNoReplace(src, t.file(QStringLiteral("b.txt"))));
    EXPECT_EQ(t.read(QStringLiteral("b.txt")), QByteArray(200'000, 'z'));
    const struct stat st = lstatOf(t.file(QStringLiteral("b.txt")));
    EXPECT_EQ(st.st_mtim.tv_sec, 1'300'000'000);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(t.read(QStringLiteral("a.txt")), QByteArray(200'000, 'z'));
}

TEST(FileCallsTest, CopyNeverReplacesNorTruncates)
{
    TempDir t;
    const QString src = t.write(QStringLiteral("a.txt"), "alpha");
    t.write(QStringLiteral("b.txt"), "beta");
    symlinkTo(t.file(QStringLiteral("gone")), t.file(QStringLiteral("dangling")));
    EXPECT_FALSE(platform::copyNoReplace(src, t.file(QStringLiteral("b.txt"))));
    // Copying a file onto itself counts as copying onto a taken name.
    EXPECT_FALSE(platform::copyNoReplace(src, src));
    EXPECT_FALSE(platform::copyNoReplace(src, t.file(QStringLiteral("dangling"))));
    EXPECT_EQ(t.read(QStringLiteral("a.txt")), "alpha");
    EXPECT_EQ(t.read(QStringLiteral("b.txt")), "beta");
    // The copy did not follow the dangling link to create its target.
    EXPECT_FALSE(QFileInfo::exists(t.file(QStringLiteral("gone"))));
}

TEST(FileCallsTest, FailedCopyLeavesNoTarget)
{
    TempDir t;
    t.mkdir(QStringLiteral("folder"));
    // A folder cannot be copied as a file.
    EXPECT_FALSE(platform::copyNoReplace(t.file(QStringLiteral("folder")), t.file(QStringLiteral("x"))));
    // Readable to open, failing to read: the partial target goes.
    if (QFileInfo::exists(QStringLiteral("/proc/self/mem"))) {
        // The source opens but fails once it is read, and the partly written target must be
        // removed.
        EXPECT_FALSE(platform::copyNoReplace(QStringLiteral("/proc/self/mem"), t.file(QStringLiteral("y"))));
    }
    EXPECT_EQ(t.files(), QStringList());
}

TEST(FileCallsTest, DeleteRemovesFilesOnly)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"));
    t.mkdir(QStringLiteral("folder"));
    EXPECT_TRUE(platform::deleteFileEntry(t.file(QStringLiteral("a.txt"))));
    // A second delete of the same name fails because nothing is left.
    EXPECT_FALSE(platform::deleteFileEntry(t.file(QStringLiteral("a.txt"))));
    EXPECT_FALSE(platform::deleteFileEntry(t.file(QStringLiteral("folder"))));
    // A folder is not a file entry, so it stays.
    EXPECT_TRUE(QFileInfo(t.file(QStringLiteral("folder"))).isDir());
}

TEST(FileCallsTest, CreateFolderMakesOneLevel)
{
    TempDir t;
    EXPECT_TRUE(platform::createOneFolder(t.file(QStringLiteral("a"))));
    EXPECT_FALSE(platform::createOneFolder(t.file(QStringLiteral("a"))));
    // The missing parent x is not created along the way.
    EXPECT_FALSE(platform::createOneFolder(t.file(QStringLiteral("x/y"))));
    EXPECT_TRUE(QFileInfo(t.file(QStringLiteral("a"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(t.file(QStringLiteral("x"))));
}

TEST(FileCallsTest, EmptyAndNulPathsNameNothing)
{
    TempDir t;
    const QString a = t.write(QStringLiteral("a"), "alpha");
    // A path that carries an embedded NUL followed by "b".
    const QString nul = a + QChar(0) + QStringLiteral("b");
    for (const QString& bad : {QString(), nul}) {
        EXPECT_FALSE(platform::moveNoReplace(a, bad));
        EXPECT_FALSE(platform::copyNoReplace(a, bad));
        EXPECT_FALSE(platform::deleteFileEntry(bad));
        EXPECT_FALSE(platform::createOneFolder(bad));
        EXPECT_FALSE(platform::pathTaken(bad));
    }
    // A name cut at NUL would have been "a" itself.
    EXPECT_FALSE(platform::deleteFileEntry(nul));
    EXPECT_EQ(t.read(QStringLiteral("a")), "alpha");
}

}  // namespace
