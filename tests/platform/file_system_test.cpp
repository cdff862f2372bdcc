/*
 * Tests three platform calls against real entries in a temporary folder: pathTaken, which says
 * whether a name is occupied; realPath, which resolves links to a full path; and
 * systemErrorMessage, which turns an error number into text. Each test builds its own folder, so
 * no case depends on another. Empty paths and paths holding a NUL must give false or an empty
 * string.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/system_error.h"
#include "platform/system_folders.h"
#include "support/temp_dir.h"

using brindle::platform::pathTaken;
using brindle::platform::realPath;
using brindle::platform::systemErrorMessage;

namespace {

TEST(PathTaken, AnswersForTheExactNameOnly)
{
    brindle::test::TempDir dir;
    dir.write(QStringLiteral("a.txt"));
    dir.write(QStringLiteral("b.txt"));
    dir.mkdir(QStringLiteral("sub"));
    // The target "nowhere" does not exist, so the name is occupied only by the link itself.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.file(QStringLiteral("dangling"))).constData()), 0);

    struct Case {
        QString rel;
        bool taken;
    };
    const Case cases[] = {
        {QStringLiteral("a.txt"), true},
        {QStringLiteral("sub"), true},
        {QStringLiteral("dangling"), true},   // a link occupies its name even without a target
        {QStringLiteral("missing.txt"), false},
        {QStringLiteral("*.txt"), false},     // no wildcard matching
        {QStringLiteral("?.txt"), false},
        {QStringLiteral("A.TXT"), false},     // names are exact on this platform
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathTaken(dir.file(c.rel)), c.taken) << qPrintable(c.rel);
}

TEST(PathTaken, NameWithWildcardCharactersIsAnOrdinaryName)
{
    brindle::test::TempDir dir;
    dir.write(QStringLiteral("x.txt"));
    // Only "x.txt" exists here, which a wildcard "*" would match, so false shows the name is taken
    // literally.
    EXPECT_FALSE(pathTaken(dir.file(QStringLiteral("*"))));
    dir.write(QStringLiteral("*"));
    EXPECT_TRUE(pathTaken(dir.file(QStringLiteral("*"))));
}

TEST(PathTaken, EmptyAndNulNamesAreNeverLookedUp)
{
    brindle::test::TempDir dir;
    const QString file = dir.write(QStringLiteral("a"));
    EXPECT_FALSE(pathTaken(QString()));
    // Cut at the NUL, the system would see the existing file "a".
    EXPECT_FALSE(pathTaken(file + QChar(0) + QStringLiteral("b")));
}

TEST(RealPath, ResolvesLinksAndNeverLooksUpACutName)
{
    brindle::test::TempDir dir;
    const QString sub = dir.mkdir(QStringLiteral("sub"));
    // A relative target is resolved against the link's own folder, so "link" leads to "sub".
    ASSERT_EQ(::symlink("sub", QFile::encodeName(dir.file(QStringLiteral("link"))).constData()), 0);
    // The resolved folder is taken from realPath itself, so links in the temporary folder's own
    // path cannot spoil the comparison.
    const QString real = realPath(sub);
    ASSERT_FALSE(real.isEmpty());
    EXPECT_EQ(realPath(dir.file(QStringLiteral("link"))), real);
    EXPECT_EQ(realPath(dir.file(QStringLiteral("missing"))), QString());
    EXPECT_EQ(realPath(QString()), QString());
    // Cut at the NUL, the system would resolve the existing folder.
    EXPECT_EQ(realPath(sub + QChar(0) + QStringLiteral("x")), QString());
}

TEST(SystemErrorMessage, KnownCodesHaveOneLineTextUnknownCodesNone)
{
    const QString text = systemErrorMessage(ENOENT);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    // The text must match the C library's own message, decoded from the local encoding.
    EXPECT_EQ(text, QString::fromLocal8Bit(::strerror(ENOENT)));
    // Codes the library does not know give an empty string rather than a generic message.
    EXPECT_EQ(systemErrorMessage(99999), QString());
    EXPECT_EQ(systemErrorMessage(-1), QString());
}

}  // namespace
