// The file calls on real FUSE mounts that lack the no-replace rename and hard
// links: a FAT image through fusefat (no Unix modes or times, names found
// ignoring case) and foldfs (names found ignoring case, modes kept). Each test
// skips with the reason where mounting is impossible.

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <vector>

#include "platform/file_calls.h"
#include "platform/folder_case.h"
#include "support/fuse_mount.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::FuseMount;
using brindle::test::TempDir;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content);
}

// The names in a folder as it lists them, sorted.
QStringList listed(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class FuseFileCalls : public ::testing::TestWithParam<FuseMount::Kind> {};

TEST_P(FuseFileCalls, RenameMovesTheEntryAndNeverReplaces)
{
    BRINDLE_MOUNT_OR_SKIP(mount, GetParam(), QString());
    const QString m = mount->path() + QLatin1Char('/');
    QDir().mkdir(m + QStringLiteral("sub"));
    writeFile(m + QStringLiteral("a.txt"), "alpha");
    writeFile(m + QStringLiteral("taken.txt"), "keep me");

    ASSERT_TRUE(platform::moveNoReplace(m + QStringLiteral("a.txt"), m + QStringLiteral("b.txt"))) << errno;
    ASSERT_TRUE(platform::moveNoReplace(m + QStringLiteral("b.txt"), m + QStringLiteral("sub/c.txt"))) << errno;
    EXPECT_EQ(readAll(m + QStringLiteral("sub/c.txt")), "alpha");

    // A taken name (also spelled in another case) stays as it was, and no
    // placeholder is left behind.
    for (const QString& target : {QStringLiteral("taken.txt"), QStringLiteral("TAKEN.TXT")}) {
        errno = 0;
        EXPECT_FALSE(platform::moveNoReplace(m + QStringLiteral("sub/c.txt"), m + target)) << target.toStdString();
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_EQ(readAll(m + QStringLiteral("taken.txt")), "keep me");
    EXPECT_EQ(listed(m), (QStringList{QStringLiteral("sub"), QStringLiteral("taken.txt")}));
    EXPECT_EQ(listed(m + QStringLiteral("sub")), QStringList{QStringLiteral("c.txt")});
}

TEST_P(FuseFileCalls, ChangeOfCaseAloneGivesTheNewSpelling)
{
    BRINDLE_MOUNT_OR_SKIP(mount, GetParam(), QString());
    const QString m = mount->path() + QLatin1Char('/');
    writeFile(m + QStringLiteral("IMG_0001.JPG"), "photo");
    platform::OpenFolders folders;
    platform::FileId newId;
    ASSERT_TRUE(platform::moveNoReplace(folders, m, QStringLiteral("IMG_0001.JPG"), m, QStringLiteral("img_0001.jpg"),
                                        &newId))
        << errno;
    EXPECT_EQ(listed(m), QStringList{QStringLiteral("img_0001.jpg")});
    EXPECT_EQ(readAll(m + QStringLiteral("img_0001.jpg")), "photo");
    // The identity passed out is the one the entry now shows.
    platform::EntryStatus status;
    ASSERT_TRUE(platform::entryStatus(folders, m, QStringLiteral("img_0001.jpg"), status));
    EXPECT_EQ(newId, status.id);
}

TEST_P(FuseFileCalls, CopyOntoTheMountIsWholeWithoutPartialName)
{
    BRINDLE_MOUNT_OR_SKIP(mount, GetParam(), QString());
    TempDir t;
    QByteArray content(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    const QString source = t.write(QStringLiteral("big.bin"), content);
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0640), 0);
    const QString m = mount->path() + QLatin1Char('/');

    ASSERT_TRUE(platform::copyNoReplace(source, m + QStringLiteral("copy.bin"))) << errno;
    // A move onto another file system copies too, then drops the source.
    ASSERT_TRUE(platform::moveNoReplace(source, m + QStringLiteral("moved.bin"))) << errno;
    EXPECT_EQ(readAll(m + QStringLiteral("copy.bin")), content);
    EXPECT_EQ(readAll(m + QStringLiteral("moved.bin")), content);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(listed(m), (QStringList{QStringLiteral("copy.bin"), QStringLiteral("moved.bin")}));
}

INSTANTIATE_TEST_SUITE_P(Mounts, FuseFileCalls,
                         ::testing::Values(FuseMount::Kind::FatImage, FuseMount::Kind::CaseFolding,
                                           FuseMount::Kind::CaseFoldingCached),
                         [](const auto& info) { return std::string(test::nameOf(info.param)); });

// On mounts where the kernel keeps a status for a second, what the program
// reads right after its own move, copy or change of case is what the file
// system still says once that cache is gone: a later check finds the same
// file. Where hard links work, a move goes through a link and an unlink, and
// the kernel keeps the count and change time of the moment between them.
class CachedMountStatus : public ::testing::TestWithParam<FuseMount::Kind> {};

TEST_P(CachedMountStatus, WhatIsReadRightAfterTheProgramsOwnStepHoldsPastTheCache)
{
    BRINDLE_MOUNT_OR_SKIP(mount, GetParam(), QString());
    TempDir local;
    const QString m = mount->path() + QLatin1Char('/');
    writeFile(m + QStringLiteral("a.txt"), "moved");
    writeFile(m + QStringLiteral("e.txt"), "case");
    const QString source = local.write(QStringLiteral("c.txt"), "copied");
    local.write(QStringLiteral("d.txt"), "moved across");

    platform::OpenFolders folders;
    const QString l = local.path() + QLatin1Char('/');
    platform::FileId copyId;
    ASSERT_TRUE(platform::moveNoReplace(folders, m, QStringLiteral("a.txt"), m, QStringLiteral("b.txt"))) << errno;
    ASSERT_TRUE(platform::moveNoReplace(folders, m, QStringLiteral("e.txt"), m, QStringLiteral("E.TXT"))) << errno;
    ASSERT_TRUE(platform::copyNoReplace(folders, l, QStringLiteral("c.txt"), m, QStringLiteral("c.txt"), &copyId))
        << errno;
    ASSERT_TRUE(platform::moveNoReplace(folders, l, QStringLiteral("d.txt"), m, QStringLiteral("d.txt"))) << errno;
    const std::vector<QString> names{QStringLiteral("b.txt"), QStringLiteral("E.TXT"), QStringLiteral("c.txt"),
                                     QStringLiteral("d.txt")};
    std::vector<platform::FileId> rightAfter;
    for (const QString& name : names) {
        platform::EntryStatus status;
        ASSERT_TRUE(platform::entryStatus(folders, m, name, status)) << name.toStdString();
        ASSERT_FALSE(status.id.hasBirthTime()) << "the mount is meant to keep no birth time";
        rightAfter.push_back(status.id);
    }
    EXPECT_TRUE(platform::sameFileOver(copyId, rightAfter[2]));

    QThread::msleep(FuseMount::kCacheMilliseconds + 600);
    platform::OpenFolders later;
    for (size_t i = 0; i < names.size(); ++i) {
        platform::EntryStatus status;
        ASSERT_TRUE(platform::entryStatus(later, m, names[i], status)) << names[i].toStdString();
        EXPECT_TRUE(platform::sameFileOver(rightAfter[i], status.id)) << names[i].toStdString();
    }
    EXPECT_EQ(readAll(m + QStringLiteral("E.TXT")), "case");
    EXPECT_EQ(readAll(m + QStringLiteral("d.txt")), "moved across");
    EXPECT_FALSE(QFile::exists(l + QStringLiteral("d.txt")));
    EXPECT_EQ(readAll(source), "copied");
}

INSTANTIATE_TEST_SUITE_P(Mounts, CachedMountStatus,
                         ::testing::Values(FuseMount::Kind::CaseFoldingCached, FuseMount::Kind::HardLinksCached,
                                           FuseMount::Kind::Bindfs),
                         [](const auto& info) { return std::string(test::nameOf(info.param)); });

TEST(FuseFileCallsCaseFolding, RenameKeepsTheFileItselfAndAFailedOneLeavesNoPlaceholder)
{
    BRINDLE_MOUNT_OR_SKIP(mount, FuseMount::Kind::CaseFolding, QString());
    const QString m = mount->path() + QLatin1Char('/');
    writeFile(m + QStringLiteral("a.txt"), "alpha");
    const ino_t before = inodeOf(m + QStringLiteral("a.txt"));
    ASSERT_TRUE(platform::moveNoReplace(m + QStringLiteral("a.txt"), m + QStringLiteral("b.txt"))) << errno;
    // The same inode (foldfs shows the backing one): renamed, not copied.
    EXPECT_EQ(inodeOf(m + QStringLiteral("b.txt")), before);

    // A folder cannot go over the file placeholder: the rename fails, and
    // the placeholder goes with it.
    QDir().mkdir(m + QStringLiteral("folder"));
    writeFile(m + QStringLiteral("folder/inside"), "x");
    errno = 0;
    EXPECT_FALSE(platform::moveNoReplace(m + QStringLiteral("folder"), m + QStringLiteral("elsewhere")));
    EXPECT_NE(errno, 0);
    EXPECT_EQ(listed(m), (QStringList{QStringLiteral("b.txt"), QStringLiteral("folder")}));
    EXPECT_EQ(readAll(m + QStringLiteral("folder/inside")), "x");
}

TEST(FuseFileCallsFat, CopyKeepsContentWhereModesAndTimesAreRefused)
{
    BRINDLE_MOUNT_OR_SKIP(mount, FuseMount::Kind::FatImage, QString());
    const QString m = mount->path() + QLatin1Char('/');
    // The mount itself refuses to keep a mode: that is what the copy meets.
    writeFile(m + QStringLiteral("probe"), "p");
    ASSERT_NE(::chmod(QFile::encodeName(m + QStringLiteral("probe")).constData(), 0600), 0);
    writeFile(m + QStringLiteral("src.txt"), "source text");
    ASSERT_TRUE(platform::copyNoReplace(m + QStringLiteral("src.txt"), m + QStringLiteral("dst.txt"))) << errno;
    EXPECT_EQ(readAll(m + QStringLiteral("dst.txt")), "source text");
    EXPECT_EQ(readAll(m + QStringLiteral("src.txt")), "source text");
    EXPECT_FALSE(platform::copyNoReplace(m + QStringLiteral("src.txt"), m + QStringLiteral("DST.TXT")));
    EXPECT_EQ(listed(m), (QStringList{QStringLiteral("dst.txt"), QStringLiteral("probe"), QStringLiteral("src.txt")}));
}

TEST(FolderCase, EachFolderAnswersForItself)
{
    TempDir t;
    t.write(QStringLiteral("Name.txt"));
    platform::OpenFolders folders;
    const QString local = t.path() + QLatin1Char('/');
    EXPECT_FALSE(folders.foldsCase(local));
    EXPECT_FALSE(platform::sameNameIn(folders, local, QStringLiteral("Name.txt"), QStringLiteral("name.TXT")));
    EXPECT_TRUE(platform::sameNameIn(folders, local, QStringLiteral("Name.txt"), QStringLiteral("Name.txt")));

    for (const FuseMount::Kind kind : {FuseMount::Kind::FatImage, FuseMount::Kind::CaseFolding}) {
        BRINDLE_MOUNT_OR_SKIP(mount, kind, QString());
        const QString m = mount->path() + QLatin1Char('/');
        writeFile(m + QStringLiteral("Name.txt"), "n");
        platform::OpenFolders mounted;
        EXPECT_TRUE(platform::sameNameIn(mounted, m, QStringLiteral("Name.txt"), QStringLiteral("name.TXT")));
        EXPECT_FALSE(platform::sameNameIn(mounted, m, QStringLiteral("Name.txt"), QStringLiteral("other.txt")));
        // The local folder's answer is its own, asked in the same set.
        EXPECT_FALSE(platform::sameNameIn(mounted, local, QStringLiteral("Name.txt"), QStringLiteral("name.TXT")));
    }
}

}  // namespace
