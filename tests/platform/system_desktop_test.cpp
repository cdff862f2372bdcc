/*
 * Checks the D-Bus call built to ask a desktop file manager to show an item, and the check that
 * tells path failures apart before any call is made. Each call test reads the message's service,
 * object path and member, then takes its first argument as a string list holding one file URL for
 * the item. The URL must stay percent-encoded and give back the exact path, including the raw
 * bytes of a name that is not UTF-8.
 */
#include <QDBusMessage>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/names.h"
#include "platform/system_desktop.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::TempDir;

namespace {

TEST(SystemDesktopTest, FileManagerCallCarriesTheItemAsAFileUrl)
{
    TempDir dir;
    // The name mixes blanks, both kinds of quote, semicolons and non-ASCII letters, all of which a
    // URL must escape or encode.
    const QString file = dir.write(QString::fromUtf8("Fotos \"alt\"; Ärger/a b 'c'; \"d\" ünï 漢字.txt"));
    const QDBusMessage call = platform::fileManagerCall(QStringLiteral("ShowItems"), file);
    EXPECT_EQ(call.service(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(call.path(), QStringLiteral("/org/freedesktop/FileManager1"));
    EXPECT_EQ(call.member(), QStringLiteral("ShowItems"));
    // Two arguments are expected; only the first, the list of items, is examined here.
    ASSERT_EQ(call.arguments().size(), 2);
    const QStringList items = call.arguments()[0].toStringList();
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].startsWith(QStringLiteral("file:///")));
    // Fully encoded: no blank or quote survives raw, and decoding gives the path back.
    EXPECT_FALSE(items[0].contains(QLatin1Char(' ')));
    EXPECT_FALSE(items[0].contains(QLatin1Char('"')));
    // QUrl undoes the encoding, so getting the same local path back shows that nothing was lost or
    // doubled.
    EXPECT_EQ(QUrl(items[0]).toLocalFile(), file);
}

// A name that is not UTF-8 goes out as its own bytes, percent-encoded, so
// the file manager finds the very file.
TEST(SystemDesktopTest, ANameThatIsNotUtf8KeepsItsBytesInTheUrl)
{
    TempDir dir;
    const QByteArray bytes = dir.writeBytes("caf\xE9 1.txt");
    const QDBusMessage call = platform::fileManagerCall(QStringLiteral("ShowItems"), platform::decodeName(bytes));
    ASSERT_EQ(call.arguments().size(), 2);
    const QStringList items = call.arguments()[0].toStringList();
    ASSERT_EQ(items.size(), 1);
    // toPercentEncoding("/") keeps the slashes and escapes every other reserved or non-ASCII byte,
    // so the Latin-1 byte E9 becomes %E9 and the blank %20.
    EXPECT_EQ(items[0], QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/")));
    EXPECT_TRUE(items[0].endsWith(QStringLiteral("/caf%E9%201.txt")));
    EXPECT_EQ(QByteArray::fromPercentEncoding(items[0].mid(7).toLatin1()), bytes);
}

TEST(SystemDesktopTest, FailuresAreToldApartBeforeAsking)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.txt"));
    EXPECT_EQ(platform::shellPathFailure(file, true), platform::kShellOk);
    EXPECT_EQ(platform::shellPathFailure(dir.file(QStringLiteral("b.txt")), true), platform::kShellFileNotFound);
    // A missing file in an existing folder and a missing folder give different codes.
    EXPECT_EQ(platform::shellPathFailure(dir.file(QStringLiteral("x/b.txt")), true), platform::kShellPathNotFound);
    // A dangling link names an existing item.
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("gone")), dir.file(QStringLiteral("link"))));
    EXPECT_EQ(platform::shellPathFailure(dir.file(QStringLiteral("link")), false), platform::kShellOk);

    // Permission bits do not stop root, so the access case runs only for other users.
    if (::geteuid() != 0) {
        // Only the owner's write bit is left, so the file cannot be read; it fails only when the
        // second argument is true.
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
        EXPECT_EQ(platform::shellPathFailure(file, true), platform::kShellAccessDenied);
        EXPECT_EQ(platform::shellPathFailure(file, false), platform::kShellOk);
    }
}

}  // namespace
