/*
 * Tests the folder scan that turns a folder tree into one FileGrid record per file, driven through
 * the fixture's scan helper. The helper fills a Scanned with the grid, the found count, every
 * count text and the number of pumps. Each test builds a tree in a TempDir, scans it and checks
 * which names became records and what each row carries: folder path and name, size, type text and
 * local date. The scan only appends records, so the checks read records rather than displayed
 * rows. Tests stop a scan by setting the global gCancel from the pump hook, and the time zone
 * fixture restores TZ after each of its tests.
 */
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "filelist/folder_scan_fixture.h"
#include "platform/file_types.h"
#include "platform/local_time.h"
#include "platform/names.h"
#include "support/temp_dir.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Path of row i relative to the scanned root ("" for the root itself).
QString relFolder(const FileGrid& g, int i, const QString& root)
{
    // The root is passed without a trailing slash, but folderPath ends in one. Dropping the root
    // and its slash leaves "one/deep/" for a nested row and "" for a row of the root itself.
    return g.record(i).folderPath.mid(root.size() + 1);
}

TEST(FolderScanTest, DotFoldersSkippedDotFilesListed)
{
    TempDir t;
    // Folders whose names start with a dot are not entered at all, so neither config nor y.txt may
    // appear among the rows.
    t.write(QStringLiteral(".git/config"));
    t.write(QStringLiteral(".cache/x/y.txt"));
    // Files whose names start with a dot are listed, both at the root and inside an ordinary
    // subfolder.
    t.write(QStringLiteral(".htaccess"));
    t.write(QStringLiteral("a.txt"));
    t.write(QStringLiteral("sub/.hidden"));
    Scanned s;
    scan(s, t.path(), withSubfolders());
    QStringList got = names(s.grid);
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral(".hidden"), QStringLiteral(".htaccess"), QStringLiteral("a.txt")}));
    // The found counter and the last count text must agree with the three records.
    EXPECT_EQ(s.found, 3);
    EXPECT_EQ(s.countTexts.last(), QStringLiteral("Total 3 files"));
}

TEST(FolderScanTest, SubfolderFilesFollowTheirFolderAndCarryItsName)
{
    TempDir t;
    // Ten files spread over the root, one/, one/deep/ and two/, so that every level holds more
    // than one file.
    for (const char* f : {"r1.txt", "r2.txt", "r3.txt", "one/a1", "one/a2", "one/deep/d1", "one/deep/d2",
                          "two/b1", "two/b2", "two/b3"})
        t.write(QString::fromUtf8(f));
    const QString root = t.path();
    // The last piece of the root path, which rows of the root itself must carry as their folder
    // name.
    const QString rootName = root.section(QLatin1Char('/'), -1);
    Scanned s;
    scan(s, root, withSubfolders());
    // ASSERT, so the loops below only read rows that exist.
    ASSERT_EQ(s.grid.recordCount(), 10);

    // Which files each folder gave, and under which names.
    QHash<QString, QSet<QString>> byFolder;
    for (int i = 0; i < s.grid.recordCount(); ++i) {
        const FileRow& r = s.grid.record(i);
        const QString rel = relFolder(s.grid, i, root);
        byFolder[rel].insert(r.sourceName);
        // A row's folder name is its own folder's last piece. For rel "one/deep/", section -2
        // takes "deep", the piece before the empty one after the trailing slash.
        const QString expectedName = rel.isEmpty() ? rootName : rel.section(QLatin1Char('/'), -2, -2);
        EXPECT_EQ(r.folderName, expectedName) << qPrintable(r.sourceName);
        EXPECT_TRUE(r.folderPath.endsWith(QLatin1Char('/')));
        EXPECT_EQ(r.folderPath, root + QLatin1Char('/') + rel);
    }
    EXPECT_EQ(byFolder.value(QString()), (QSet<QString>{QStringLiteral("r1.txt"), QStringLiteral("r2.txt"),
                                                         QStringLiteral("r3.txt")}));
    EXPECT_EQ(byFolder.value(QStringLiteral("one/")), (QSet<QString>{QStringLiteral("a1"), QStringLiteral("a2")}));
    EXPECT_EQ(byFolder.value(QStringLiteral("one/deep/")),
              (QSet<QString>{QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(byFolder.value(QStringLiteral("two/")).size(), 3);

    // Depth first: the rows of every subtree stand together, whatever order the
    // file system lists entries in.
    for (const QString& sub : {QStringLiteral("one/"), QStringLiteral("one/deep/"), QStringLiteral("two/")}) {
        int first = -1;
        int last = -1;
        int count = 0;
        for (int i = 0; i < s.grid.recordCount(); ++i) {
            if (relFolder(s.grid, i, root).startsWith(sub)) {
                if (first < 0)
                    first = i;
                last = i;
                ++count;
            }
        }
        // A subtree is contiguous when its span from first to last row holds exactly its count.
        // one/ also covers one/deep/, so the deep rows must sit inside one's block.
        EXPECT_EQ(last - first + 1, count) << qPrintable(sub);
    }
    // The rows are records only: nothing is displayed until the caller re-displays.
    EXPECT_EQ(s.grid.displayRowCount(), 0);
}

TEST(FolderScanTest, WithoutSubfoldersOnlyTheFolderItself)
{
    TempDir t;
    t.write(QStringLiteral("top.txt"));
    t.write(QStringLiteral("sub/inner.txt"));
    Scanned s;
    // withSubfolders(false) keeps the scan to the root's own entries, so sub/inner.txt is left
    // out.
    scan(s, t.path(), withSubfolders(false));
    EXPECT_EQ(names(s.grid), QStringList{QStringLiteral("top.txt")});
}

TEST(FolderScanTest, LinkLoopsEndAndEveryFileIsListedOnce)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"));
    t.write(QStringLiteral("sub/b.txt"));
    t.write(QStringLiteral("sub/inner/c.txt"));
    // symlink and mkfifo take bytes, so the root is encoded the way the file system names it.
    const QByteArray root = QFile::encodeName(t.path());
    ASSERT_EQ(::symlink("..", (root + "/sub/up").constData()), 0);             // back to the root
    ASSERT_EQ(::symlink("../..", (root + "/sub/inner/top").constData()), 0);   // and again from below
    ASSERT_EQ(::symlink("sub", (root + "/again").constData()), 0);             // a second way into sub
    ASSERT_EQ(::symlink("a.txt", (root + "/alias.txt").constData()), 0);       // a link to a file is a file
    ASSERT_EQ(::symlink("missing", (root + "/dangling").constData()), 0);
    // A named pipe is neither a file nor a folder, and it must not become a row.
    ASSERT_EQ(::mkfifo((root + "/pipe").constData(), 0600), 0);

    Scanned s;
    scan(s, t.path(), withSubfolders());
    QStringList got = names(s.grid);
    got.sort();
    // Four names, each listed once. The loops end, the second route into sub adds no copy of
    // b.txt, and the dangling link and the pipe are dropped.
    EXPECT_EQ(got, (QStringList{QStringLiteral("a.txt"), QStringLiteral("alias.txt"), QStringLiteral("b.txt"),
                                QStringLiteral("c.txt")}));
}

// A name that is not valid UTF-8 is listed, as is a folder of such a name,
// and each row encodes back to the very bytes on disk.
TEST(FolderScanTest, NameThatIsNotTextIsListedWithItsBytes)
{
    TempDir t;
    t.write(QStringLiteral("good.txt"));
    // writeBytes returns the bytes of the path it made, and a listed row must give these bytes
    // back.
    const QByteArray bad = t.writeBytes("bad\xff.txt");
    const QByteArray badDir = QFile::encodeName(t.path()) + "/dir\xfe";
    ASSERT_EQ(::mkdir(badDir.constData(), 0700), 0);
    t.writeBytes("inside.txt", "x", "dir\xfe");
    Scanned s;
    scan(s, t.path(), withSubfolders());
    QList<QByteArray> listed;
    for (int i = 0; i < s.grid.recordCount(); ++i) {
        QByteArray path;
        // The row's folder and name are turned back into bytes, and a false return fails the test,
        // so no name may lose its bytes on the way in.
        ASSERT_TRUE(brindle::platform::encodeName(s.grid.record(i).folderPath + s.grid.record(i).sourceName, path));
        listed << path;
    }
    // Sorted, because the scan order depends on the file system.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<QByteArray>{bad, badDir + "/inside.txt", QFile::encodeName(t.file(QStringLiteral("good.txt")))}));
}

TEST(FolderScanTest, FileOverFourGiBShowsItsExactSize)
{
    TempDir t;
    const QString p = t.write(QStringLiteral("big.bin"), QByteArray());
    // 5 << 30 is 5368709120, so the size is 5368709123, beyond what 32 bits can hold (4294967296).
    const int64_t size = (int64_t(5) << 30) + 3;
    const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);  // sparse: takes no space
    ::close(fd);
    Scanned s;
    scan(s, t.path(), withSubfolders());
    ASSERT_EQ(s.grid.recordCount(), 1);
    EXPECT_EQ(s.grid.record(0).size, size);
    // The size column shows the exact byte count, with no grouping or unit.
    EXPECT_EQ(s.grid.record(0).itemText(ItemSize), QStringLiteral("5368709123"));
}

TEST(FolderScanTest, TypeTextsComeFromTheExtensionAlone)
{
    TempDir t;
    for (const char* f : {"photo.JPG", "other.jpg", "README", "a.tar.gz", "b.gz", "data.qqzzx", "notes.txt"})
        t.write(QString::fromUtf8(f));
    Scanned s;
    scan(s, t.path(), withSubfolders());
    QHash<QString, QString> type;
    for (int i = 0; i < s.grid.recordCount(); ++i)
        type[s.grid.record(i).sourceName] = s.grid.record(i).type;

    // The expected text depends on the desktop. It is the desktop's description when it has one;
    // otherwise it is the upper-cased extension followed by " File".
    const QString jpg = platform::extensionDescription(QStringLiteral(".JPG"));
    EXPECT_EQ(type[QStringLiteral("photo.JPG")], jpg.isEmpty() ? QStringLiteral("JPG File") : jpg);
    EXPECT_EQ(type[QStringLiteral("photo.JPG")].isEmpty(), false);
    // A name with no extension gets the bare "File".
    EXPECT_EQ(type[QStringLiteral("README")], QStringLiteral("File"));
    EXPECT_EQ(type[QStringLiteral("a.tar.gz")], type[QStringLiteral("b.gz")]);  // judged by ".gz" only
    // An extension with no description falls back to its upper-cased form, so "qqzzx" becomes
    // "QQZZX File".
    EXPECT_EQ(type[QStringLiteral("data.qqzzx")], QStringLiteral("QQZZX File"));
    // The desktop's description, read from the name before the row takes it.
    const QString txt = platform::extensionDescription(QStringLiteral(".txt"));
    EXPECT_EQ(type[QStringLiteral("notes.txt")], txt.isEmpty() ? QStringLiteral("TXT File") : txt);
    // extensionWithDot takes the text from the last dot, including a leading dot, and gives an
    // empty string when the name has no dot.
    EXPECT_EQ(extensionWithDot(QStringLiteral("a.tar.gz"), QStringLiteral(".")), QStringLiteral(".gz"));
    EXPECT_EQ(extensionWithDot(QStringLiteral(".profile"), QStringLiteral(".")), QStringLiteral(".profile"));
    EXPECT_EQ(extensionWithDot(QStringLiteral("README"), QStringLiteral(".")), QString());

    // One text per extension, shared by its rows.
    FileTypeNames names;
    const QString& x1 = names.typeOf(QStringLiteral("one.qqzzx"));
    const QString& x2 = names.typeOf(QStringLiteral("two.qqzzx"));
    // Equal data pointers show that both lookups returned the same stored string, not two equal
    // copies.
    EXPECT_EQ(x1.constData(), x2.constData());
}

TEST(FolderScanTest, RowsOfOneFolderShareTheirFolderTexts)
{
    TempDir t;
    t.write(QStringLiteral("sub/a"));
    t.write(QStringLiteral("sub/b"));
    Scanned s;
    scan(s, t.path(), withSubfolders());
    ASSERT_EQ(s.grid.recordCount(), 2);
    // Equal constData shows that rows of one folder share a single buffer for each folder text.
    EXPECT_EQ(s.grid.record(0).folderPath.constData(), s.grid.record(1).folderPath.constData());
    EXPECT_EQ(s.grid.record(0).folderName.constData(), s.grid.record(1).folderName.constData());
}

TEST(FolderScanTest, MasksFilterByWholeName)
{
    TempDir t;
    for (const char* f : {"a.txt", "b.txt", "c.doc", "README", "sub/d.txt"})
        t.write(QString::fromUtf8(f));
    struct Case {
        const char* include;
        const char* exclude;
        QStringList expected;
    };
    // A blank mask, even one of spaces only, filters nothing. "*.*" needs a dot, so README fails
    // it. The exclude mask is applied after the include mask, and "|" separates patterns. "readme"
    // still drops README, so matching here ignores case.
    const Case cases[] = {
        {"", "", {"README", "a.txt", "b.txt", "c.doc", "d.txt"}},
        {"   ", "   ", {"README", "a.txt", "b.txt", "c.doc", "d.txt"}},
        {"*.*", "", {"a.txt", "b.txt", "c.doc", "d.txt"}},
        {"*.txt", "b*", {"a.txt", "d.txt"}},
        {"", "*.txt|readme", {"c.doc"}},
        {"sub*", "", {}},  // never matched against the path
    };
    for (const Case& c : cases) {
        Scanned s;
        ScanOptions o = withSubfolders();
        o.includeMask = QString::fromUtf8(c.include);
        o.excludeMask = QString::fromUtf8(c.exclude);
        // Each case scans afresh into its own Scanned.
        scan(s, t.path(), o);
        QStringList got = names(s.grid);
        got.sort();
        EXPECT_EQ(got, c.expected) << c.include << " / " << c.exclude;
    }
}

TEST(FolderScanTest, MissingFolderGivesNothing)
{
    TempDir t;
    Scanned s;
    // A path that does not exist scans to nothing, without failing.
    scan(s, t.file(QStringLiteral("nope")), withSubfolders());
    EXPECT_EQ(s.grid.recordCount(), 0);
    EXPECT_EQ(s.found, 0);
}

TEST(FolderScanTest, PumpsAtTheCadenceAndCancelStopsEveryLevel)
{
    TempDir t;
    // 150 files at the root and 150 two levels down, so the scan crosses levels and passes each
    // cadence point.
    for (int i = 0; i < 150; ++i)
        t.write(QStringLiteral("top%1").arg(i));
    for (int i = 0; i < 150; ++i)
        t.write(QStringLiteral("sub/deeper/f%1").arg(i));
    {
        Scanned s;
        scan(s, t.path(), withSubfolders());
        EXPECT_EQ(s.grid.recordCount(), 300);
        EXPECT_EQ(s.countTexts.last(), QStringLiteral("Total 300 files"));
        // Pumps before entries only while the count is 0, 97, 194 or 291: a handful,
        // never one per file.
        EXPECT_GE(s.pumps, 4);
        EXPECT_LE(s.pumps, 8);
    }
    {
        Scanned s;
        // The hook raises the cancel flag at the first pump that already sees 97 rows, which is
        // the pump before entry 98.
        scan(s, t.path(), withSubfolders(), [&] {
            if (s.grid.recordCount() >= 97)
                gCancel = true;
        });
        EXPECT_EQ(s.grid.recordCount(), 97);  // no level goes on after the cancel
        // The bare scan keeps the rows it found before the cancel, and its count text reports
        // them.
        EXPECT_EQ(s.countTexts.last(), QStringLiteral("Total 97 files"));
    }
    {
        Scanned s;
        // Cancelling at the very first pump, before any entry, leaves no rows and no second pump.
        scan(s, t.path(), withSubfolders(), [] { gCancel = true; });
        EXPECT_EQ(s.grid.recordCount(), 0);
        EXPECT_EQ(s.pumps, 1);
    }
}

// Runs a body with the time zone set to central Europe (by rule, without tzdata).
class CentralEuropeTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // setenv may invalidate the pointer returned by getenv, so the value is copied into a
        // std::string before TZ changes.
        hadTz_ = tz != nullptr;
        if (tz)
            oldTz_ = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        // Spans of local time read under another zone would answer for this one.
        platform::forgetLocalTimeSpans();
    }
    void TearDown() override
    {
        // Put back the caller's value, or remove TZ if it had none, then make the C library reread
        // it with tzset.
        if (hadTz_)
            ::setenv("TZ", oldTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        // Forget the spans again, so that spans cached under the test zone never answer for later
        // tests.
        platform::forgetLocalTimeSpans();
    }

private:
    // Records whether TZ was set at all, so that an unset TZ is removed again in TearDown rather
    // than set to empty.
    bool hadTz_ = false;
    std::string oldTz_;
};

TEST_F(CentralEuropeTime, DatesAreLocalAndSeasonAware)
{
    // 0 is midnight UTC, so the winter offset of +1 gives 01:00.
    EXPECT_EQ(localStampOf(0).text(), QStringLiteral("1970.01.01 01:00:00"));           // a real date
    EXPECT_EQ(localStampOf(1610712000).text(), QStringLiteral("2021.01.15 13:00:00"));  // winter: +1
    EXPECT_EQ(localStampOf(1626350400).text(), QStringLiteral("2021.07.15 14:00:00"));  // summer: +2
    // Times before the epoch also work: one day earlier is the last day of 1969, at 01:00.
    EXPECT_EQ(localStampOf(-86400).text(), QStringLiteral("1969.12.31 01:00:00"));
    // 400000 years of seconds lies far past the last four-digit year, so the stamp reports itself
    // invalid rather than giving a text.
    EXPECT_FALSE(localStampOf(int64_t(400000) * 365 * 86400).valid());                  // past year 9999

    TempDir t;
    const QString summer = t.write(QStringLiteral("summer.txt"));
    const QString epoch = t.write(QStringLiteral("epoch.txt"));
    // utimensat takes the access time first and the modification time second. The modification
    // time carries 999999999 nanoseconds, to show that the fraction is cut off, not rounded up.
    struct timespec times[2] = {{1626350400, 0}, {1626350400, 999999999}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(summer).constData(), times, 0), 0);
    struct timespec zero[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(epoch).constData(), zero, 0), 0);
    Scanned s;
    scan(s, t.path(), withSubfolders());
    QHash<QString, QString> date;
    for (int i = 0; i < s.grid.recordCount(); ++i)
        date[s.grid.record(i).sourceName] = s.grid.record(i).itemText(ItemDate);
    EXPECT_EQ(date[QStringLiteral("summer.txt")], QStringLiteral("2021.07.15 14:00:00"));  // fraction dropped
    EXPECT_EQ(date[QStringLiteral("epoch.txt")], QStringLiteral("1970.01.01 01:00:00"));
}

}  // namespace
