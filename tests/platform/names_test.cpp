// The name codec every platform call uses, and paths past the system's limit.

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringDecoder>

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
        bool westernKeepsAByte = false;  // a byte without a Western character
    };
    const Case cases[] = {
        {"plain.txt", QStringLiteral("plain.txt"), QStringLiteral("plain.txt")},
        {"caf\xE9.txt", QStringLiteral("caf\\xE9.txt"), QStringLiteral("caf\u00E9.txt")},
        {"\x80\x9F\x81 z", QStringLiteral("\\x80\\x9F\\x81 z"),
         QStringLiteral("\u20AC\u0178") + escaped(0xDC81) + QStringLiteral(" z"), true},
        {"\xF0\x90\x82\x80", QString::fromUtf8("\xF0\x90\x82\x80"), QString::fromUtf8("\xF0\x90\x82\x80")},
        {"\xC3\xA9\xFF", QStringLiteral("\u00E9\\xFF"), QStringLiteral("\u00E9\u00FF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString text = decodeName(c.bytes);
        EXPECT_EQ(displayName(text), c.shown);
        EXPECT_EQ(rawBytesAsWestern(text), c.western);
        EXPECT_EQ(holdsRawBytes(rawBytesAsWestern(text)), c.westernKeepsAByte);
    }
    EXPECT_EQ(displayName(escaped(0xDCE9)), QStringLiteral("\\xE9"));
}

// Every byte that is not UTF-8 reads as the character Windows-1252 gives it,
// one of its own, so the reading can be told back to the byte. The five bytes
// the code page leaves undefined (a decoder gives them the C1 control codes)
// stay the escapes they were, and so are written back as the same bytes; every
// other byte reads as a character that is written as valid UTF-8.
TEST(RawBytesAsWestern, EveryByteReadsAsACharacterOfItsOwn)
{
    QStringDecoder windows1252("windows-1252");
    ASSERT_TRUE(windows1252.isValid());
    const QList<int> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    QSet<char16_t> seen;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const QByteArray name = QByteArray("a") + char(byte) + "b";
        const QString text = decodeName(name);
        ASSERT_EQ(text.size(), 3);
        ASSERT_TRUE(holdsRawBytes(text));
        const QString reading = rawBytesAsWestern(text);
        ASSERT_EQ(reading.size(), 3);
        EXPECT_EQ(reading.front(), QLatin1Char('a'));
        EXPECT_EQ(reading.back(), QLatin1Char('b'));
        const char16_t read = reading[1].unicode();
        EXPECT_FALSE(seen.contains(read)) << "read as a character another byte reads as";
        seen.insert(read);
        const QString decoded = windows1252(QByteArray(1, char(byte)));
        ASSERT_EQ(decoded.size(), 1);
        const bool c1 = decoded[0].unicode() >= 0x80 && decoded[0].unicode() <= 0x9F;
        EXPECT_EQ(c1, undefined.contains(byte));
        QByteArray written;
        ASSERT_TRUE(encodeName(reading, written));
        if (undefined.contains(byte)) {
            EXPECT_EQ(reading, text);
            EXPECT_EQ(written, name);
        } else {
            EXPECT_EQ(read, decoded[0].unicode());
            EXPECT_FALSE(holdsRawBytes(reading));
            EXPECT_EQ(written, reading.toUtf8());
            EXPECT_EQ(decodeName(written), reading);
        }
    }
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
