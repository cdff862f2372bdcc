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
    FakePrompts prompts;
    EXPECT_TRUE(checkPathForShell(file));
    EXPECT_TRUE(checkPathForShell(t.path()));
    EXPECT_TRUE(checkPathForShell(QStringLiteral("/")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(DrivesTest, PathCheckNamesTheFirstFailingCheck)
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
    EXPECT_EQ(driveProblemMessage(t.file(QStringLiteral("Does/Not/Exist"))), QString());
    EXPECT_EQ(driveProblemMessage(QStringLiteral("/")), QString());
    EXPECT_EQ(driveProblemMessage(QStringLiteral("Out/May")), QStringLiteral("The drive is not present."));
    EXPECT_EQ(driveProblemMessage(QString()), QStringLiteral("The drive is not present."));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(DrivesTest, DocumentsFolderAsThisPlatformHasIt)
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString got = documentsFolderPath();
    EXPECT_FALSE(got.isEmpty());
    EXPECT_FALSE(got.size() > 1 && got.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QDir::cleanPath(got), QDir::cleanPath(docs));
}

}  // namespace
