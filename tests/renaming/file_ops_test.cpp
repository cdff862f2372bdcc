/*
 * Tests the file helpers on a temp folder, reading each result back from disk. isSafeFinalName
 * decides which names may be used as final names. copyOrMoveFile and moveFile never replace an
 * existing file, and deleteFile reports whether anything was removed. createMissingFolders builds
 * each missing level of an absolute path without reporting failure, while createFolder does report
 * one.
 */
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "renaming/file_ops.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::TempDir;

namespace {

TEST(FileOpsTest, SafeFinalNames)
{
    // Backslashes, wildcards and a name of three dots all pass.
    for (const QString& ok : {QStringLiteral("a.txt"), QStringLiteral(".profile"), QStringLiteral("..."),
                              QStringLiteral("a\\b"), QStringLiteral("*?")})
        EXPECT_TRUE(isSafeFinalName(ok)) << ok.toStdString();
    // Rejected are the empty name, "." and "..", any name containing '/', and one with an embedded
    // NUL.
    for (const QString& bad : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                               QStringLiteral("/"), QStringLiteral("a") + QChar(0) + QStringLiteral("b")})
        EXPECT_FALSE(isSafeFinalName(bad)) << bad.toStdString();
}

TEST(FileOpsTest, CopyOrMoveFileFollowsTheModeAndNeverReplaces)
{
    TempDir t;
    const QString a = t.write(QStringLiteral("a.txt"), "alpha");
    const QString b = t.write(QStringLiteral("b.txt"), "beta");
    // With b.txt present, every mode fails and both files keep their contents.
    for (OutputMode mode : {OutputMode::RenameInPlace, OutputMode::Copy, OutputMode::Move}) {
        SCOPED_TRACE(outputModeIndex(mode));
        EXPECT_FALSE(copyOrMoveFile(a, b, mode));
        EXPECT_EQ(t.read(QStringLiteral("a.txt")), "alpha");
        EXPECT_EQ(t.read(QStringLiteral("b.txt")), "beta");
    }
    EXPECT_TRUE(copyOrMoveFile(a, t.file(QStringLiteral("c.txt")), OutputMode::Copy));
    // Copy leaves a.txt in place and Move takes it away, so the listing holds b, c and d.
    EXPECT_TRUE(copyOrMoveFile(a, t.file(QStringLiteral("d.txt")), OutputMode::Move));
    // The mode at index 3 makes the call fail, and d.txt stays where it is.
    EXPECT_FALSE(copyOrMoveFile(t.file(QStringLiteral("d.txt")), t.file(QStringLiteral("e.txt")), outputModeAt(3)));
    EXPECT_EQ(t.files(), (QStringList{"b.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(t.read(QStringLiteral("c.txt")), "alpha");
    EXPECT_EQ(t.read(QStringLiteral("d.txt")), "alpha");
}

TEST(FileOpsTest, MoveChangesOnlyTheCase)
{
    TempDir t;
    const QString a = t.write(QStringLiteral("a.txt"), "alpha");
    // A change of case alone succeeds, leaving a single file A.TXT.
    EXPECT_TRUE(moveFile(a, t.file(QStringLiteral("A.TXT"))));
    EXPECT_EQ(t.files(), QStringList{QStringLiteral("A.TXT")});
    EXPECT_TRUE(deleteFile(t.file(QStringLiteral("A.TXT"))));
    // Deleting a name that no longer exists returns false.
    EXPECT_FALSE(deleteFile(t.file(QStringLiteral("A.TXT"))));
}

TEST(FileOpsTest, CreateMissingFoldersMakesEveryLevel)
{
    TempDir t;
    createMissingFolders(t.file(QStringLiteral("Out/2016/May")));
    EXPECT_TRUE(QFileInfo(t.file(QStringLiteral("Out/2016/May"))).isDir());
    // Again: nothing to do, nothing fails.
    createMissingFolders(t.file(QStringLiteral("Out/2016/May")));
    EXPECT_TRUE(QFileInfo(t.file(QStringLiteral("Out/2016/May"))).isDir());
    // Unlike createMissingFolders, createFolder returns false when the folder already exists.
    EXPECT_TRUE(createFolder(t.file(QStringLiteral("Out/x"))));
    EXPECT_FALSE(createFolder(t.file(QStringLiteral("Out/x"))));
}

TEST(FileOpsTest, CreateMissingFoldersIsBlockedByAFileAndQuiet)
{
    TempDir t;
    t.write(QStringLiteral("Out"), "a file");
    // A file named Out stands where a folder is needed. The call returns quietly and the file is
    // left intact.
    createMissingFolders(t.file(QStringLiteral("Out/May")));
    EXPECT_EQ(t.read(QStringLiteral("Out")), "a file");
    EXPECT_FALSE(QFileInfo(t.file(QStringLiteral("Out/May"))).exists());
}

TEST(FileOpsTest, CreateMissingFoldersWalksPastDoubledSeparators)
{
    // An existing level written with a trailing separator does not count as
    // found; its creation then fails quietly and the walk goes on.
    TempDir t;
    t.mkdir(QStringLiteral("Out"));
    createMissingFolders(t.file(QStringLiteral("Out//2016//May")));
    EXPECT_TRUE(QFileInfo(t.file(QStringLiteral("Out/2016/May"))).isDir());
}

TEST(FileOpsTest, CreateMissingFoldersNeverCreatesARelativePath)
{
    TempDir t;
    const QString before = QDir::currentPath();
    // The current folder is switched so that a relative path would land inside the temp folder,
    // and it is restored before the check.
    ASSERT_TRUE(QDir::setCurrent(t.path()));
    // Neither a relative path nor an empty one creates anything.
    createMissingFolders(QStringLiteral("Out/May"));
    createMissingFolders(QString());
    QDir::setCurrent(before);
    EXPECT_FALSE(QFileInfo::exists(t.file(QStringLiteral("Out"))));
}

}  // namespace
