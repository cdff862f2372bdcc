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

TEST(DrivesTest, FileManagerPassesAnExistingPathSilently)
{
    TempDir t;
    const QString file = t.write(QStringLiteral("a.txt"));
    FakePrompts prompts;
    EXPECT_TRUE(FileManager(file));
    EXPECT_TRUE(FileManager(t.path()));
    EXPECT_TRUE(FileManager(QStringLiteral("/")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(DrivesTest, FileManagerNamesTheFirstFailingCheck)
{
    TempDir t;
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
        FakePrompts prompts;
        EXPECT_FALSE(FileManager(c.path));
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
    }
}

TEST(DrivesTest, FileManagerReadiness)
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
        // The existence test is FolderExist's: a trailing separator is not found.
        {dir.path() + QLatin1Char('/'), QStringLiteral("The specified file was not found.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FakePrompts prompts;
        EXPECT_EQ(FileManager(c.path), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, c.message);
    }
}

TEST(DrivesTest, FileManager3ChecksTheMountNotThePath)
{
    TempDir t;
    FakePrompts prompts;
    EXPECT_EQ(FileManager3(t.file(QStringLiteral("Does/Not/Exist"))), QString());
    EXPECT_EQ(FileManager3(QStringLiteral("/")), QString());
    EXPECT_EQ(FileManager3(QStringLiteral("Out/May")), QStringLiteral("The drive is not present."));
    EXPECT_EQ(FileManager3(QString()), QStringLiteral("The drive is not present."));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(DrivesTest, DriveNamesAreTheMountPoints)
{
    const QStringList names = GetDriveNames();
    EXPECT_TRUE(names.contains(QStringLiteral("/")));
    for (const QString& n : names)
        EXPECT_TRUE(n.startsWith(QLatin1Char('/'))) << n.toStdString();
    EXPECT_TRUE(GetDriveInfo(QStringLiteral("/"), kDriveInfoLabel).has_value());
    TempDir t;
    // A folder that is no mount point holds no volume of its own.
    EXPECT_FALSE(GetDriveInfo(t.path(), kDriveInfoLabel).has_value());
    EXPECT_FALSE(GetDriveInfo(QStringLiteral("/"), 3).has_value());
    EXPECT_FALSE(GetDriveInfo(QString(), kDriveInfoLabel).has_value());
}

TEST(DrivesTest, SpecialFoldersAsThisPlatformHasThem)
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString got = GetSpecialFolder(0, kFolderDocuments);
    EXPECT_FALSE(got.isEmpty());
    EXPECT_FALSE(got.size() > 1 && got.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QDir::cleanPath(got), QDir::cleanPath(docs));
    EXPECT_EQ(GetSpecialFolder(0, kFolderWindows), QString());
    EXPECT_EQ(GetSpecialFolder(0, kFolderProgramFiles), QString());
    EXPECT_EQ(SystemFolders(), (QStringList{"/bin", "/boot", "/etc", "/lib", "/lib32", "/lib64", "/opt", "/sbin",
                                            "/usr"}));
}

TEST(DrivesTest, TheMachineRegistryValueIsAbsent)
{
    EXPECT_EQ(GetString(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                        QStringLiteral("ProgramW6432Dir")),
              QString());
}

}  // namespace
