#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "filelist/folder_scan_fixture.h"
#include "filelist/name_order.h"
#include "platform/file_id.h"
#include "platform/file_types.h"
#include "platform/local_time.h"

using namespace brindle;
using namespace brindle::test;

namespace {

TEST(FolderScanTest, EntriesComeInNameOrderWithSubfoldersAtTheirPlace)
{
    TempDir t;
    // The names of a user's folder, in an order the file system is free to scramble.
    for (const char* f : {"IMG 0002.JPG", ".hidden", "Über.txt", "a.tar.gz", "README", "IMG 0001.JPG",
                          "holiday (1).jpeg", "apple", "Apple", "Holiday/b.jpg", "Holiday/A.jpg",
                          "holiday (2)/x.txt"})
        t.write(QString::fromUtf8(f));
    Scanned s;
    scan(s, t.path(), withSubfolders());
    EXPECT_EQ(names(s.grid),
              (QStringList{".hidden", "a.tar.gz", "Apple", "apple",
                           // the folder "Holiday" is entered where its name stands
                           "A.jpg", "b.jpg", "holiday (1).jpeg", "x.txt", "IMG 0001.JPG", "IMG 0002.JPG",
                           "README", QString::fromUtf8("Über.txt")}));
}

// A folder far larger than one chunk: events come through while the names are
// read, never more than a chunk of entries apart, the status calls run on the
// work threads meanwhile, and a cancel stops the listing between two chunks.
TEST(FolderScanTest, LargeFolderPumpsWhileReadingAndStopsBetweenChunks)
{
    constexpr int kFiles = 20000;
    constexpr int kEntries = kFiles + 2;  // "." and ".." are read as well
    TempDir t;
    makeFiles(t.path(), kFiles);

    struct Watch {
        int64_t lastSeen = 0;
        int64_t longestGap = 0;
        int pumpsWhileReadingNames = 0;
        int64_t detailsWhileReadingNames = 0;
    };
    // `stopWhen` sees the scan's progress at each pump and may ask for a cancel.
    const auto run = [&](Scanned& s, Watch& w, std::function<bool(const ScanWork&)> stopWhen) {
        CommandProgress progress;
        gCancel = false;
        FolderScan* scanner = nullptr;
        progress.pump = [&] {
            ++s.pumps;
            const ScanWork& work = scanner->work();
            // The entries this thread went through since the last pump.
            const int64_t seen = work.namesRead + work.handedOn;
            w.longestGap = std::max(w.longestGap, seen - w.lastSeen);
            w.lastSeen = seen;
            if (work.namesRead < kEntries) {
                ++w.pumpsWhileReadingNames;
                w.detailsWhileReadingNames = work.detailsRead;
            }
            if (stopWhen && stopWhen(work))
                gCancel = true;
        };
        FolderScan scan(s.grid, withSubfolders(), progress);
        scanner = &scan;
        scan.scanTree(QStringLiteral("root"), t.path() + QLatin1Char('/'));
        s.found = scan.filesFound();
        const ScanWork done = scan.work();
        gCancel = false;
        return done;
    };

    {
        Scanned s;
        Watch w;
        const ScanWork done = run(s, w, {});
        ASSERT_EQ(s.grid.recordCount(), kFiles);
        EXPECT_EQ(done.namesRead, kEntries);
        EXPECT_EQ(done.detailsRead, kFiles);
        EXPECT_EQ(done.handedOn, kFiles);
        EXPECT_LE(w.longestGap, FolderScan::kEntriesPerPump);
        EXPECT_GE(w.pumpsWhileReadingNames, kFiles / FolderScan::kEntriesPerPump);
        EXPECT_GT(w.detailsWhileReadingNames, 0);  // status calls did not wait for the last name
        // Every row in name order, each with the details of its own file.
        for (int i = 0; i < kFiles; ++i) {
            ASSERT_EQ(s.grid.record(i).sourceName, QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0')));
            ASSERT_TRUE(s.grid.record(i).listedId.known());
        }
    }
    {
        Scanned s;
        Watch w;
        const ScanWork done = run(s, w, [](const ScanWork&) { return true; });
        EXPECT_EQ(s.pumps, 1);  // stopped at the first chunk of names
        EXPECT_EQ(done.namesRead, FolderScan::kEntriesPerPump);
        EXPECT_EQ(done.detailsRead, 0);
        EXPECT_EQ(s.grid.recordCount(), 0);
    }
    {
        Scanned s;
        Watch w;
        const ScanWork done = run(s, w, [](const ScanWork& work) { return work.detailsRead > 0; });
        EXPECT_GT(done.detailsRead, 0);
        EXPECT_LT(done.detailsRead, kFiles);
        EXPECT_LT(done.namesRead, kEntries);  // stopped while the names were still read
        EXPECT_EQ(done.handedOn, 0);
        EXPECT_EQ(s.grid.recordCount(), 0);
    }
    {
        // Masks that leave out nearly every file: the count of accepted files
        // stands still, and events still come through while entries are handed on.
        Scanned s;
        Watch w;
        ScanOptions only = withSubfolders();
        only.includeMask = QStringLiteral("f0000#");
        FolderScan* scanner = nullptr;
        CommandProgress progress;
        gCancel = false;
        progress.pump = [&] {
            const int64_t seen = scanner->work().namesRead + scanner->work().handedOn;
            w.longestGap = std::max(w.longestGap, seen - w.lastSeen);
            w.lastSeen = seen;
        };
        FolderScan scan(s.grid, only, progress);
        scanner = &scan;
        scan.scanTree(QStringLiteral("root"), t.path() + QLatin1Char('/'));
        EXPECT_EQ(s.grid.recordCount(), 10);
        EXPECT_EQ(scan.work().handedOn, kFiles);
        EXPECT_LE(w.longestGap, FolderScan::kEntriesPerPump);
    }
}

// Subfolders are listed ahead on the work threads, and one too large for that
// is listed by the scan itself: either way, in name order at its place.
TEST(FolderScanTest, SmallAndLargeSubfoldersKeepTheirPlaceAndOrder)
{
    TempDir t;
    for (const char* f : {"b.txt", "A/2.txt", "A/1.txt", "c/z", "D/inner/deep.txt", "e.txt"})
        t.write(QString::fromUtf8(f));
    const QString big = t.mkdir(QStringLiteral("big"));
    makeFiles(big, int(FolderScan::kEntriesPerPump) + 10);
    Scanned s;
    scan(s, t.path(), withSubfolders());
    const QStringList got = names(s.grid);
    ASSERT_EQ(got.size(), 6 + int(FolderScan::kEntriesPerPump) + 10);
    EXPECT_EQ(got.mid(0, 4), (QStringList{"1.txt", "2.txt", "b.txt", "f00000"}));
    EXPECT_EQ(got.mid(got.size() - 4), (QStringList{"f04105", "z", "deep.txt", "e.txt"}));
    for (int i = 3; i < got.size() - 3; ++i)
        ASSERT_EQ(s.grid.record(i).folderName, QStringLiteral("big"));
}

// A long run of files has its rows built on the work threads: each row must
// carry its own name, size, date, type, folder and identity, in name order,
// the masks must hold, and a subfolder still comes in at its place.
TEST(FolderScanTest, RowsOfALongRunBuiltAsideKeepEveryDetail)
{
    constexpr int kFiles = 6000;
    // The spans of local time met here must not outlive the test (a load
    // starts by forgetting them).
    struct ForgetSpans {
        ~ForgetSpans() { platform::forgetLocalTimeSpans(); }
    } forgetSpans;
    TempDir t;
    const char* const extensions[] = {".jpg", ".JPG", "", ".qqzzlongext", ".skip", ".Txt", ".qqzzb"};
    const QByteArray base = QFile::encodeName(t.path()) + "/";
    struct Expected {
        int64_t size;
        int64_t mtime;
    };
    QHash<QString, Expected> expected;
    for (int i = 0; i < kFiles; ++i) {
        // Names that fold alike, in an order the file system scrambles.
        const QByteArray stem = (i % 2 ? "Photo " : "photo ") + QByteArray::number((i * 7919) % kFiles);
        const QByteArray name = stem + extensions[i % std::size(extensions)];
        const int fd = ::open((base + name).constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray content(i % 5, 'x');
        ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
        // Dates a year apart, winter and summer.
        const int64_t mtime = 1600000000 + int64_t(i % 13) * 2592000;
        const timespec times[2] = {{time_t(mtime), 0}, {time_t(mtime), 0}};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
        expected.insert(QString::fromUtf8(name), {content.size(), mtime});
    }
    // The files before the subfolder are a long run, those after it a short one.
    t.write(QStringLiteral("photo 5/inner.txt"));
    ScanOptions options = withSubfolders();
    options.excludeMask = QStringLiteral("*.skip");
    Scanned s;
    scan(s, t.path(), options);

    QStringList wanted;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!it.key().endsWith(QStringLiteral(".skip")))
            wanted << it.key();
    }
    wanted << QStringLiteral("photo 5");
    std::sort(wanted.begin(), wanted.end(), [](const QString& a, const QString& b) { return compareNames(a, b) < 0; });
    wanted[wanted.indexOf(QStringLiteral("photo 5"))] = QStringLiteral("inner.txt");
    ASSERT_EQ(names(s.grid), wanted);
    EXPECT_EQ(s.found, wanted.size());

    const QString root = t.path() + QLatin1Char('/');
    const QString rootName = t.path().section(QLatin1Char('/'), -1);
    for (int i = 0; i < s.grid.recordCount(); ++i) {
        const FileRow& r = s.grid.record(i);
        SCOPED_TRACE(r.sourceName.toStdString());
        if (r.sourceName == QStringLiteral("inner.txt")) {
            EXPECT_EQ(r.folderPath, root + QStringLiteral("photo 5/"));
            continue;
        }
        const Expected e = expected.value(r.sourceName);
        EXPECT_EQ(r.folderPath, root);
        EXPECT_EQ(r.folderName, rootName);
        EXPECT_EQ(r.size, e.size);
        EXPECT_EQ(r.date, localStampOf(e.mtime));
        FileTypeNames fresh;
        EXPECT_EQ(r.type, fresh.typeOf(r.sourceName));
        platform::FileId id;
        ASSERT_TRUE(platform::identityAt(AT_FDCWD, QFile::encodeName(r.currentFullPath()).constData(), false, id));
        EXPECT_EQ(r.listedId, id);
        EXPECT_EQ(r.listedId.mark, id.mark);
        EXPECT_TRUE(r.checked);
    }
}

// A cancel while the entries of a long run are handed on stops there: no
// row of the run is kept, and the rest is not handed on.
TEST(FolderScanTest, CancelWhileALongRunIsHandedOnStopsIt)
{
    constexpr int kFiles = 3 * int(FolderScan::kEntriesPerPump);
    TempDir t;
    makeFiles(t.path(), kFiles);
    FileGrid grid;
    CommandProgress progress;
    FolderScan* scanner = nullptr;
    progress.pump = [&] {
        if (scanner->work().handedOn > 0)
            gCancel = true;
    };
    gCancel = false;
    FolderScan scan(grid, withSubfolders(), progress);
    scanner = &scan;
    scan.scanTree(QStringLiteral("root"), t.path() + QLatin1Char('/'));
    const ScanWork done = scan.work();
    gCancel = false;
    EXPECT_GT(done.handedOn, 0);
    EXPECT_LT(done.handedOn, kFiles);
    EXPECT_EQ(grid.recordCount(), 0);
}

TEST(FolderScanTest, DotFilesWithoutAnotherDotHaveNoExtensionForTheType)
{
    FileTypeNames types;
    EXPECT_EQ(types.typeOf(QStringLiteral(".config3")), QStringLiteral("File"));
    EXPECT_EQ(types.typeOf(QStringLiteral(".profile")), QStringLiteral("File"));
    EXPECT_EQ(types.typeOf(QStringLiteral("data.qqzzx")), QStringLiteral("QQZZX File"));
    EXPECT_EQ(types.typeOf(QStringLiteral(".cache.qqzzy")), QStringLiteral("QQZZY File"));
    EXPECT_EQ(types.typeOf(QStringLiteral(".config4")), QStringLiteral("File"));
}

// The load tells extensions apart by what the work threads packed of them;
// each row's type must be what the name's own text gives.
TEST(FolderScanTest, TypesFromPackedExtensionsMatchTheNamesText)
{
    TempDir t;
    const QStringList odd = {"none", ".profile", ".cache.qqzzy", "a.qqzzlongext1", "b.qqzzlongext2",
                             "c.QQZZA", "d.qqzza", "e.qqzzabc", "f.qqzzabd", "g.", "h.tar.qqzzgz"};
    for (const QString& name : odd)
        t.write(name);
    // Not valid UTF-8: the extension's bytes show as escapes.
    const QByteArray raw = QFile::encodeName(t.path()) + "/i.qq\xE9\xE9";
    ::close(::open(raw.constData(), O_CREAT | O_WRONLY, 0644));
    // Enough names for the work threads, more extensions than are kept at hand.
    for (int i = 0; i < 700; ++i)
        t.write(QStringLiteral("n%1.qqzz%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 11));
    Scanned s;
    scan(s, t.path(), ScanOptions{});
    ASSERT_EQ(s.grid.recordCount(), 700 + odd.size() + 1);
    for (int i = 0; i < s.grid.recordCount(); ++i) {
        const FileRow& r = s.grid.record(i);
        FileTypeNames fresh;
        EXPECT_EQ(r.type, fresh.typeOf(r.sourceName)) << r.sourceName.toStdString();
    }
    const auto typeNamed = [&](const QString& name) {
        for (int i = 0; i < s.grid.recordCount(); ++i) {
            if (s.grid.record(i).sourceName == name)
                return s.grid.record(i).type;
        }
        return QStringLiteral("(missing)");
    };
    EXPECT_EQ(typeNamed(QStringLiteral("none")), QStringLiteral("File"));
    EXPECT_EQ(typeNamed(QStringLiteral(".profile")), QStringLiteral("File"));
    EXPECT_EQ(typeNamed(QStringLiteral("a.qqzzlongext1")), QStringLiteral("QQZZLONGEXT1 File"));
    EXPECT_EQ(typeNamed(QStringLiteral("b.qqzzlongext2")), QStringLiteral("QQZZLONGEXT2 File"));
    EXPECT_EQ(typeNamed(QStringLiteral("e.qqzzabc")), QStringLiteral("QQZZABC File"));
    EXPECT_EQ(typeNamed(QStringLiteral("f.qqzzabd")), QStringLiteral("QQZZABD File"));
    EXPECT_EQ(typeNamed(QStringLiteral("n0005.qqzz5")), QStringLiteral("QQZZ5 File"));
}

}  // namespace

namespace {

// The source names in the order the grid shows them.
QStringList shownNames(const FileGrid& g)
{
    QStringList out;
    for (int i = 0; i < g.displayRowCount(); ++i)
        if (!g.displayRow(i).isGroup)
            out << g.record(g.displayRow(i).record).sourceName;
    return out;
}

// The same names ordered one comparison at a time, the equal ones in record order.
QStringList byCompareNames(QStringList names, bool descending)
{
    std::stable_sort(names.begin(), names.end(), [descending](const QString& a, const QString& b) {
        return descending ? compareNames(b, a) < 0 : compareNames(a, b) < 0;
    });
    return names;
}

}  // namespace

// A sort by name right after a load takes the order the load appended the
// rows in where it can; whatever happened to the rows since, the order is
// the one the comparison itself gives, both ways, with subfolders or not.
TEST(FolderScanTest, SortByNameAfterALoadIsTheNameOrder)
{
    TempDir t;
    for (const char* f : {"b.txt", "B.txt", "a.TXT", "Ärger.jpg", "arg.jpg", "z", "Z", "10.png", "9.png",
                          "\xF0\x9D\x90\x80.txt", "sub/Y.txt", "sub/x.txt", "sub/b.txt"})
        t.write(QString::fromUtf8(f));
    for (const bool subfolders : {false, true}) {
        SCOPED_TRACE(subfolders ? "with subfolders" : "one folder");
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const bool descending = order == Qt::DescendingOrder;
            Scanned s;
            scan(s, t.path(), withSubfolders(subfolders));
            s.grid.redisplay();
            ASSERT_EQ(s.grid.recordCount(), subfolders ? 13 : 10);
            s.grid.sort(ItemSourceName, order);
            EXPECT_EQ(shownNames(s.grid), byCompareNames(names(s.grid), descending));

            // A name edited since the load moves to its own place.
            const int edited = descending ? 0 : s.grid.recordCount() - 1;
            s.grid.recordForEdit(edited).sourceName = QStringLiteral("0 first");
            s.grid.sort(-1);
            s.grid.sort(ItemSourceName, order);
            EXPECT_EQ(shownNames(s.grid), byCompareNames(names(s.grid), descending));
            EXPECT_EQ(shownNames(s.grid).value(descending ? s.grid.recordCount() - 1 : 0), QStringLiteral("0 first"));
        }
    }
    // A row appended by hand after the load takes its place by name too.
    Scanned s;
    scan(s, t.path(), withSubfolders(false));
    s.grid.appendRecord(QStringLiteral("x"), t.path() + QLatin1Char('/'), QStringLiteral("00 first"), LocalStamp(),
                        0, QStringLiteral("File"));
    s.grid.redisplay();
    s.grid.sort(ItemSourceName);
    EXPECT_EQ(shownNames(s.grid).value(0), QStringLiteral("00 first"));
    EXPECT_EQ(shownNames(s.grid), byCompareNames(names(s.grid), false));
}
