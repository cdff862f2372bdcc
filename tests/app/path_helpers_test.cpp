/*
 * Tests the name and path helpers and the window registry. The helpers split a name at a given
 * delimiter into a base name and an extension, and find the last folder. They add or remove one
 * trailing separator, cut text at a NUL and join two 32-bit halves into a 64-bit size. It also
 * covers the nine characters a file name cannot hold, with any warning caught by FakePrompts.
 * Existence checks run on a temp folder that holds two files, a subfolder and a dangling symlink.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "app/loaded_windows.h"
#include "app/path_helpers.h"
#include "platform/names.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

namespace brindle {
namespace {

// The helpers take the delimiter as an argument, so the dot is passed in explicitly.
const QString kDot = QStringLiteral(".");
// The backslash cases below expect this separator not to be a backslash.
const QString kSeparator = QString(platform::kPathSeparator);

TEST(NameHelpers, NameAndExtension)
{
    struct Case {
        QString input;
        QString name;
        QString ext;
    };
    // The extension is the part after the last delimiter, and the base name is the parts before it
    // joined again. For example, "a..b" splits into "a", "", "b", giving base "a." and extension
    // "b". A name with no delimiter is all base, and a leading dot leaves an empty base.
    const Case cases[] = {
        {QStringLiteral("photo.jpg"), QStringLiteral("photo"), QStringLiteral("jpg")},
        {QStringLiteral("archive.tar.gz"), QStringLiteral("archive.tar"), QStringLiteral("gz")},
        {QStringLiteral("a.b.c"), QStringLiteral("a.b"), QStringLiteral("c")},
        {QStringLiteral("README"), QStringLiteral("README"), QString()},
        {QString(), QString(), QString()},
        {QStringLiteral(".profile"), QString(), QStringLiteral("profile")},
        {QStringLiteral("notes."), QStringLiteral("notes"), QString()},
        {QStringLiteral("a..b"), QStringLiteral("a."), QStringLiteral("b")},
        {QStringLiteral("."), QString(), QString()},
        {QStringLiteral("Photo.JPG"), QStringLiteral("Photo"), QStringLiteral("JPG")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileBaseName(c.input, kDot), c.name) << qPrintable(c.input);
        EXPECT_EQ(fileExtension(c.input, kDot), c.ext) << qPrintable(c.input);
    }
}

TEST(NameHelpers, LastFolderUsesTheDelimiterAsGiven)
{
    struct Case {
        QString input;
        QString delimiter;
        QString last;
    };
    // The last part counts only when there are at least two parts. For example, "/Photos/2015"
    // splits into "", "Photos", "2015" and gives "2015", while "Photos" is a single part and gives
    // empty text.
    const Case cases[] = {
        {QStringLiteral("/Photos/2015"), kSeparator, QStringLiteral("2015")},
        {QStringLiteral("/Photos/2015/"), kSeparator, QString()},  // the last part is empty
        {QStringLiteral("Photos"), kSeparator, QString()},
        {QString(), kSeparator, QString()},
        {QStringLiteral("C:\\Photos\\2015"), QStringLiteral("\\"), QStringLiteral("2015")},
        {QStringLiteral("C:\\Photos\\2015"), kSeparator, QString()},  // a backslash is a name character here
        {QStringLiteral("abc"), QString(), QString()},            // empty delimiter: one part
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastFolderOf(c.input, c.delimiter), c.last) << qPrintable(c.input);
    // With an empty delimiter the whole input is one part, and so it is all base name.
    EXPECT_EQ(fileBaseName(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    // The name parts are joined with "." whatever the delimiter.
    EXPECT_EQ(fileBaseName(QStringLiteral("a/b/c"), kSeparator), QStringLiteral("a.b"));
}

TEST(NameHelpers, SplitParts)
{
    // Empty input gives no parts rather than one empty part, while delimiters at either end or
    // side by side do produce empty parts.
    const QStringList none;
    EXPECT_EQ(splitParts(QString(), kDot), none);
    EXPECT_EQ(splitParts(QStringLiteral("a"), kDot), QStringList{QStringLiteral("a")});
    EXPECT_EQ(splitParts(QStringLiteral(".a."), kDot), (QStringList{QString(), QStringLiteral("a"), QString()}));
    EXPECT_EQ(splitParts(QStringLiteral("a..b"), kDot),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(splitParts(QStringLiteral("aXbxc"), QStringLiteral("X")),
              (QStringList{QStringLiteral("a"), QStringLiteral("bxc")}));  // case-sensitive
}

TEST(NameHelpers, TrailingSeparator)
{
    struct Case {
        QString input;
        QString without;
        QString with;
    };
    // Only one trailing separator is removed or added. "/" loses its only character and becomes
    // empty text, and empty input stays empty under both helpers instead of becoming "/".
    const Case cases[] = {
        {QStringLiteral("/Photos/"), QStringLiteral("/Photos"), QStringLiteral("/Photos/")},
        {QStringLiteral("/Photos"), QStringLiteral("/Photos"), QStringLiteral("/Photos/")},
        {QStringLiteral("/"), QString(), QStringLiteral("/")},
        {QStringLiteral("/Photos//"), QStringLiteral("/Photos/"), QStringLiteral("/Photos//")},  // only one removed
        {QString(), QString(), QString()},
        {QStringLiteral("a\\"), QStringLiteral("a\\"), QStringLiteral("a\\/")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withoutTrailingSeparator(c.input), c.without) << qPrintable(c.input);
        EXPECT_EQ(withTrailingSeparator(c.input), c.with) << qPrintable(c.input);
    }
}

TEST(NameHelpers, TextBeforeNul)
{
    EXPECT_EQ(textBeforeNul(QString()), QString());
    EXPECT_EQ(textBeforeNul(QStringLiteral("abc")), QStringLiteral("abc"));
    // Text stops at the first NUL, so everything after it, further NULs included, is dropped; a
    // leading NUL leaves empty text.
    EXPECT_EQ(textBeforeNul(QStringLiteral("ab") + QChar(0) + QStringLiteral("junk") + QChar(0)), QStringLiteral("ab"));
    EXPECT_EQ(textBeforeNul(QString(QChar(0)) + QStringLiteral("x")), QString());
}

TEST(NameHelpers, FileSizeFromTwoHalves)
{
    struct Case {
        int32_t high;
        int32_t low;
        int64_t size;
    };
    // The low half counts as unsigned. For example, high 0 and low -1 give 4294967295, and high 2
    // and low 3 give 2*4294967296+3 = 8589934595. A negative high half adds nothing: high -1 and
    // low 5 give just 5.
    const Case cases[] = {
        {0, 0, 0},
        {0, 1234, 1234},
        {0, -1, 4294967295LL},
        {1, 0, 4294967296LL},
        {2, 3, 8589934595LL},
        {-1, 5, 5},
        {0x7fffffff, -1, 0x7fffffffffffffffLL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileSizeFromHalves(c.high, c.low), c.size) << c.high << " " << c.low;
}

TEST(InvalidFileChars, EachOfTheNineWarnsOnce)
{
    const QString expected = QStringLiteral(
        "A filename cannot contain any of the following characters:\r\n\\ / : * ? \" < > |");
    // Each name holds the tested character and a colon, so two forbidden characters in all, yet
    // exactly one warning per call is expected; a fresh FakePrompts for each character keeps the
    // counts apart.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) {
        test::FakePrompts fake;
        EXPECT_TRUE(containsInvalidFileChars(QStringLiteral("a") + c + QStringLiteral("b:")));
        ASSERT_EQ(fake.shown.size(), 1) << QString(c).toStdString();
        EXPECT_EQ(fake.shown[0].text, expected);
        EXPECT_EQ(fake.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(fake.shown[0].buttons, MsgButtons::Ok);
    }
}

TEST(InvalidFileChars, OrdinaryNamesPassSilently)
{
    test::FakePrompts fake;
    // Names without the nine characters, including empty text and non-Latin letters, return false
    // and show no prompt.
    EXPECT_FALSE(containsInvalidFileChars(QStringLiteral("a-b_c.d")));
    EXPECT_FALSE(containsInvalidFileChars(QString()));
    EXPECT_FALSE(containsInvalidFileChars(QStringLiteral("Фото 2015 (1)")));
    EXPECT_TRUE(fake.shown.isEmpty());
}

TEST(InvalidFileChars, LeftOutSilentlyOnRequest)
{
    test::FakePrompts fake;
    // Each forbidden character is dropped and every other character, spaces included, is kept, all
    // without a prompt.
    EXPECT_EQ(withoutInvalidFileChars(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j k")), QStringLiteral("abcdefghij k"));
    EXPECT_EQ(withoutInvalidFileChars(QStringLiteral("Фото (1)")), QStringLiteral("Фото (1)"));
    EXPECT_TRUE(fake.shown.isEmpty());
}

class ExistenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("a.txt"));
        dir.write(QStringLiteral("b.txt"));
        dir.mkdir(QStringLiteral("sub"));
        // A symlink whose target does not exist, so the cases below can show that its name still
        // counts as taken.
        ASSERT_EQ(::symlink("gone", QFile::encodeName(dir.file(QStringLiteral("dangling"))).constData()), 0);
    }
    test::TempDir dir;
};

TEST_F(ExistenceTest, ExactNamesOnly)
{
    struct Case {
        QString rel;
        bool folder;
        bool file;
    };
    // Both checks ask only whether this exact name exists, whatever its kind. A trailing
    // separator, a wildcard or different letter case finds nothing.
    const Case cases[] = {
        {QStringLiteral("a.txt"), true, true},  // a file also counts as a folder
        {QStringLiteral("sub"), true, true},    // a folder also counts as a file
        {QStringLiteral("missing"), false, false},
        {QStringLiteral("sub/"), false, false},  // a trailing separator finds nothing
        {QStringLiteral("a.txt/"), false, false},
        {QStringLiteral("dangling"), true, true},  // the name is taken
        {QStringLiteral("*.txt"), false, false},   // no wildcard matching
        {QStringLiteral("?.txt"), false, false},
        {QStringLiteral("A.TXT"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderExists(dir.file(c.rel)), c.folder) << qPrintable(c.rel);
        EXPECT_EQ(fileExists(dir.file(c.rel)), c.file) << qPrintable(c.rel);
    }
    // The root always exists here, while empty text finds neither a file nor a folder.
    EXPECT_TRUE(folderExists(QStringLiteral("/")));
    EXPECT_FALSE(fileExists(QString()));
    EXPECT_FALSE(folderExists(QString()));
}

TEST_F(ExistenceTest, StarIsAnOrdinaryNameCharacter)
{
    // A star is taken literally: there is no match before a file named "*" exists, a match after,
    // and still no match for "*.txt".
    const QString star = dir.file(QStringLiteral("*"));
    EXPECT_FALSE(fileExists(star));
    dir.write(QStringLiteral("*"));
    EXPECT_TRUE(fileExists(star));
    EXPECT_FALSE(fileExists(dir.file(QStringLiteral("*.txt"))));
}

TEST_F(ExistenceTest, ShortRelativeNameIsLookedUp)
{
    // Bare names are looked up against the current folder, so the test moves into the temp folder
    // and moves back at the end.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_FALSE(folderExists(QStringLiteral("abc")));
    dir.mkdir(QStringLiteral("abc"));
    EXPECT_TRUE(folderExists(QStringLiteral("abc")));
    EXPECT_TRUE(fileExists(QStringLiteral("a.txt")));
    QDir::setCurrent(before);
}

TEST_F(ExistenceTest, ManyLookupsLeaveNothingOpen)
{
    // Counts this process's open descriptors through /proc; after 10,000 lookups the count must
    // equal the one taken before.
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    const auto before = openFiles();
    for (int i = 0; i < 5000; ++i) {
        fileExists(dir.file(QStringLiteral("a.txt")));
        folderExists(dir.file(QStringLiteral("missing")));
    }
    EXPECT_EQ(openFiles(), before);
}

TEST(LoadedWindows, ExactNameWhileLoaded)
{
    // Names match exactly and case-sensitively, and instances are counted, so a second window of
    // the same name closing leaves the first one registered.
    EXPECT_FALSE(isWindowLoaded(QStringLiteral("Form1")));
    {
        LoadedWindow main(QStringLiteral("Form1"));
        EXPECT_TRUE(isWindowLoaded(QStringLiteral("Form1")));
        EXPECT_FALSE(isWindowLoaded(QStringLiteral("form1")));
        EXPECT_FALSE(isWindowLoaded(QStringLiteral("Form")));
        {
            LoadedWindow second(QStringLiteral("Form1"));
        }
        EXPECT_TRUE(isWindowLoaded(QStringLiteral("Form1")));  // one instance is still loaded
    }
    EXPECT_FALSE(isWindowLoaded(QStringLiteral("Form1")));
    // Removing a name that is not loaded leaves the registry unchanged and raises no error.
    unregisterLoadedWindow(QStringLiteral("Form1"));  // nothing to remove: harmless
    EXPECT_FALSE(isWindowLoaded(QStringLiteral("Form1")));
}

}  // namespace
}  // namespace brindle
