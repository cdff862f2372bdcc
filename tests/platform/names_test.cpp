// The name codec every platform call uses, and paths past the system's limit.

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/folder_listing.h"
#include "platform/names.h"
#include "support/temp_dir.h"

namespace {

using namespace brindle::platform;

QString escaped(char16_t byteEscape) { return QString(QChar(byteEscape)); }

TEST(EncodeName, RefusesWhatStandsForNoBytes)
{
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        {"a NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"a high surrogate alone", QStringLiteral("x") + QChar(0xD800)},
        {"a low surrogate below the escaped bytes", QStringLiteral("x") + QChar(0xDC7F)},
        {"a low surrogate above them", QChar(0xDD00) + QStringLiteral("y")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray out;
        errno = 0;
        EXPECT_FALSE(encodeName(c.text, out));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_FALSE(nameFits(c.text));
    }
}

TEST(DisplayName, ShowsEscapedBytesReadablyAndLeavesOtherTextAlone)
{
    struct Case {
        QByteArray bytes;
        QString shown;
        QString western;
    };
    const Case cases[] = {
        {"plain.txt", QStringLiteral("plain.txt"), QStringLiteral("plain.txt")},
        {"caf\xE9.txt", QStringLiteral("caf\\xE9.txt"), QStringLiteral("caf\u00E9.txt")},
        {"\x80\x9F\x81 z", QStringLiteral("\\x80\\x9F\\x81 z"), QStringLiteral("\u20AC\u0178\uFFFD z")},
        {"\xF0\x90\x82\x80", QString::fromUtf8("\xF0\x90\x82\x80"), QString::fromUtf8("\xF0\x90\x82\x80")},
        {"\xC3\xA9\xFF", QStringLiteral("\u00E9\\xFF"), QStringLiteral("\u00E9\u00FF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString text = decodeName(c.bytes);
        EXPECT_EQ(displayName(text), c.shown);
        EXPECT_EQ(rawBytesAsWestern(text), c.western);
        EXPECT_FALSE(holdsRawBytes(rawBytesAsWestern(text)));
    }
    EXPECT_EQ(displayName(escaped(0xDCE9)), QStringLiteral("\\xE9"));
}

// A tree deeper than PATH_MAX bytes, made relative to descriptors as no path
// call could: its deepest folder is opened, listed and tested by path.
TEST(LongPath, FoldersPastThePathLimitAreReachedByPath)
{
    brindle::test::TempDir dir;
    const QByteArray latin1 = "caf\xE9.txt";
    const QByteArray file = dir.writeDeep(QByteArray(200, 'd'), 23, latin1);
    const QByteArray path = file.chopped(latin1.size() + 1);
    ASSERT_GT(path.size(), PATH_MAX);
    const QString deep = decodeName(path);
    struct stat st {};
    ASSERT_NE(::stat(path.constData(), &st), 0);
    ASSERT_EQ(errno, ENAMETOOLONG);  // what the plain call says
    FileId id;
    EXPECT_TRUE(folderIdOf(deep, id));
    EXPECT_TRUE(pathTaken(deep + QStringLiteral("/caf") + escaped(0xDCE9) + QStringLiteral(".txt")));
    EXPECT_FALSE(pathTaken(deep + QStringLiteral("/cafe.txt")));
    FolderReader reader(deep, true);
    ASSERT_TRUE(reader.isOpen());
    FolderEntries entries;
    reader.readNames(16, entries);
    reader.readDetails(entries, 0, entries.size());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].usable);
    EXPECT_EQ(displayName(entries[0].name), QStringLiteral("caf\\xE9.txt"));
}

}  // namespace
