/*
 * Exercises the platform's drive and folder helpers on a POSIX-style system. checkPathForShell
 * shows a critical prompt with a single Ok button and returns false when a path fails.
 * driveProblemMessage returns the same drive text but shows nothing. The drive check runs before
 * the existence check, so an empty, relative or backslash server path gets the drive message
 * rather than "not found". Drive names are mount points, and Documents follows QStandardPaths. The
 * Windows folder, program files and machine-registry lookups all come back empty here. A
 * FakePrompts in scope records every prompt that is shown.
 */
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "app/drives.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::FakePrompts;
using brindle::test::TempDir;

namespace {

TEST(DrivesTest, PathCheckPassesAnExistingPathSilently)
{
    TempDir t;
    const QString file = t.write(QStringLiteral("a.txt"));
    // FakePrompts records prompts only while it lives, so it must exist before the calls for the
    // final empty-list check to mean that nothing was shown.
    FakePrompts prompts;
    EXPECT_TRUE(checkPathForShell(file));
    EXPECT_TRUE(checkPathForShell(t.path()));
    EXPECT_TRUE(checkPathForShell(QStringLiteral("/")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(DrivesTest, PathCheckNamesTheFirstFailingCheck)
{
    TempDir t;
    // Each case pairs a path with the one message expected. The last three fail both the drive and
    // the existence test, and they show that the drive message wins.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {t.file(QStringLiteral("nothing/x.txt")), QStringLiteral("The specified file was not found.")},
        {QString(), QStringLiteral("The drive is not present.")},
        {QStringLiteral("relative/a.txt"), QStringLiteral("The drive is not present.")},
        {QStringLiteral("\\\\server\\share\\a.txt"), QStringLiteral("The drive is not present.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A fresh FakePrompts for each case keeps the count at exactly one prompt per failing path
        // instead of adding up across the loop.
        FakePrompts prompts;
        EXPECT_FALSE(checkPathForShell(c.path));
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
    }
}

TEST(DrivesTest, PathCheckReadiness)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.txt"));
    const struct {
        QString path;
        QString message;  // empty: the path passes
    } cases[] = {
        {QString(), QStringLiteral("The drive is not present.")},
        {QStringLiteral("a.txt"), QStringLiteral("The drive is not present.")},
        {dir.file(QStringLiteral("b.txt")), QStringLiteral("The specified file was not found.")},
        {file, QString()},
        {dir.path(), QString()},
        {QStringLiteral("/"), QString()},
        // The existence test is folderExists's: a trailing separator is not found.
        {dir.path() + QLatin1Char('/'), QStringLiteral("The specified file was not found.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FakePrompts prompts;
        // An empty message column stands for a passing path. Success is checked both by the return
        // value and by the absence of any prompt.
        EXPECT_EQ(checkPathForShell(c.path), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, c.message);
    }
}

TEST(DrivesTest, DriveProblemChecksTheMountNotThePath)
{
    TempDir t;
    FakePrompts prompts;
    // Only the mount matters here: a missing path under an existing absolute folder gives no
    // message, while a relative path such as "Out/May" or an empty path counts as a missing drive.
    // driveProblemMessage never prompts.
    EXPECT_EQ(driveProblemMessage(t.file(QStringLiteral("Does/Not/Exist"))), QString());
    EXPECT_EQ(driveProblemMessage(QStringLiteral("/")), QString());
    EXPECT_EQ(driveProblemMessage(QStringLiteral("Out/May")), QStringLiteral("The drive is not present."));
    EXPECT_EQ(driveProblemMessage(QString()), QStringLiteral("The drive is not present."));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(DrivesTest, DriveNamesAreTheMountPoints)
{
    const QStringList names = driveNames();
    EXPECT_TRUE(names.contains(QStringLiteral("/")));
    for (const QString& n : names)
        EXPECT_TRUE(n.startsWith(QLatin1Char('/'))) << n.toStdString();
    // With kDriveInfoLabel, only an actual mount point such as "/" gives a value. An ordinary
    // folder, an info selector of 3 and an empty path all give none.
    EXPECT_TRUE(driveInfo(QStringLiteral("/"), kDriveInfoLabel).has_value());
    TempDir t;
    // A folder that is no mount point holds no volume of its own.
    EXPECT_FALSE(driveInfo(t.path(), kDriveInfoLabel).has_value());
    EXPECT_FALSE(driveInfo(QStringLiteral("/"), 3).has_value());
    EXPECT_FALSE(driveInfo(QString(), kDriveInfoLabel).has_value());
}

TEST(DrivesTest, SpecialFoldersAsThisPlatformHasThem)
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // This is the fallback the test expects from specialFolder: when no Documents location is
    // known, the home folder is used.
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString got = specialFolder(0, kFolderDocuments);
    EXPECT_FALSE(got.isEmpty());
    // A trailing slash is tolerated only on a one-character result, that is, the root itself.
    EXPECT_FALSE(got.size() > 1 && got.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QDir::cleanPath(got), QDir::cleanPath(docs));
    EXPECT_EQ(specialFolder(0, kFolderWindows), QString());
    EXPECT_EQ(specialFolder(0, kFolderProgramFiles), QString());
    // The protected list is compared whole, in this exact order, so adding or reordering an entry
    // breaks the test.
    EXPECT_EQ(protectedSystemFolders(), (QStringList{"/bin", "/boot", "/etc", "/lib", "/lib32", "/lib64", "/opt", "/sbin",
                                            "/usr"}));
}

TEST(DrivesTest, TheMachineRegistryValueIsAbsent)
{
    // The Windows registry path is passed through unchanged, and on this platform the lookup
    // yields an empty string.
    EXPECT_EQ(machineRegistryValue(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                        QStringLiteral("ProgramW6432Dir")),
              QString());
}

}  // namespace
