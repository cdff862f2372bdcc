/*
 * Tests for the file grid model. Records are added with appendRecord and made visible with
 * redisplay. The tests then check cell texts, the path rule of a row, sorting by size and by text,
 * local time stamps, grouping by path or type, model index mapping, check clicks and batched
 * change notices. The fill and shown helpers build a grid from tuples and read the display order
 * back as record numbers. Sorting and grouping only reorder display rows while record numbers stay
 * put, so the expected orders are written as record numbers.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ctime>

#include "filelist/file_grid.h"

using namespace brindle;

namespace {

// Every row gets this one stamp, so its date text is known in advance and the date never decides a
// sort.
const LocalStamp kDate = LocalStamp::fromParts(2015, 3, 12, 9, 5, 7);

// Adds rows (folder, name, type, size) in the given order.
void fill(FileGrid& g, const std::vector<std::tuple<QString, QString, QString, int64_t>>& rows)
{
    for (const auto& [folder, name, type, size] : rows) {
        // The path keeps its trailing slash, and grouping by path compares these texts, so
        // "/data/A/" and "/data/a/" become separate groups.
        const QString path = QStringLiteral("/data/") + folder + QLatin1Char('/');
        g.appendRecord(folder, path, name, kDate, size, type);
    }
    // The tests call redisplay after appending and before reading display rows.
    g.redisplay();
}

// The record numbers of the display rows; group rows as -1.
std::vector<int> shown(const FileGrid& g)
{
    std::vector<int> out;
    for (int i = 0; i < g.displayRowCount(); ++i)
        out.push_back(g.displayRow(i).isGroup ? -1 : g.displayRow(i).record);
    return out;
}

TEST(FileRowTest, NewRowIsCheckedWaitingAndNotRenamed)
{
    FileGrid g;
    g.appendRecord(QStringLiteral("pics"), QStringLiteral("/data/pics/"), QStringLiteral("a.jpg"), kDate, 1234,
                QStringLiteral("JPEG image"));
    g.redisplay();
    const FileRow& r = g.record(0);
    EXPECT_TRUE(r.checked);
    EXPECT_FALSE(r.renamedByLastRun);
    EXPECT_EQ(r.itemText(ItemStatus), QStringLiteral(">>"));
    // statusRgbOf reduces the status colour to a plain RGB number so it can be compared.
    EXPECT_EQ(statusRgbOf(r.statusColor), 0x3264FAu);
    // A new record's check text is a single space even though its check state reads as Checked.
    // Only a click turns this text into "1" or "0".
    EXPECT_EQ(r.itemText(ItemCheck), QStringLiteral(" "));
    EXPECT_EQ(r.itemText(ItemNewName), QString());
    EXPECT_EQ(r.itemText(ItemDate), QStringLiteral("2015.03.12 09:05:07"));
    EXPECT_EQ(r.itemText(ItemSize), QStringLiteral("1234"));
    EXPECT_EQ(r.itemText(ItemRunMode), QString());
    EXPECT_EQ(g.data(g.indexOfRecord(0, ItemCheck), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST(FileRowTest, PathRuleFollowsRenamedFlagAndTargetFolder)
{
    FileRow r;
    r.folderPath = QStringLiteral("/src/");
    r.sourceName = QStringLiteral("old.txt");
    r.newName = QStringLiteral("new.txt");
    // Until renamedByLastRun is set, the path is folderPath plus sourceName. After that it uses
    // newName, inside targetFolder when one is set.
    EXPECT_EQ(r.currentFullPath(), QStringLiteral("/src/old.txt"));
    r.renamedByLastRun = true;
    EXPECT_EQ(r.currentFullPath(), QStringLiteral("/src/new.txt"));
    r.targetFolder = QStringLiteral("/out/sub/");
    EXPECT_EQ(r.currentFullPath(), QStringLiteral("/out/sub/new.txt"));
    r.renamedByLastRun = false;  // undone: back to the source
    EXPECT_EQ(r.currentFullPath(), QStringLiteral("/src/old.txt"));
}

TEST(FileRowTest, LargeSizeShowsExactly)
{
    FileRow r;
    // 5368709120 is 5 * 2^30, so the text must carry every digit of a 64-bit value: "5368709123".
    r.size = int64_t(5368709120) + 3;  // over 4 GiB
    EXPECT_EQ(r.itemText(ItemSize), QStringLiteral("5368709123"));
}

TEST(FileGridTest, SizeColumnShowsTheWholeNumberOfBytes)
{
    struct Case {
        int64_t size;
        const char* shown;
    };
    // The sizes straddle the 2^31 and 2^32 boundaries, where a narrower integer would wrap or
    // truncate.
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {1023, "1023"},
        {1024, "1024"},
        {(int64_t(1) << 30) - 1, "1073741823"},       // 1 GiB - 1
        {(int64_t(1) << 31), "2147483648"},           // past a 32-bit int
        {(int64_t(1) << 32) - 1, "4294967295"},       // 4 GiB - 1
        {(int64_t(1) << 32), "4294967296"},           // 4 GiB
        {(int64_t(1) << 32) + 1, "4294967297"},
        {int64_t(5368709123), "5368709123"},
        {int64_t(1099511627776) * 3 + 7, "3298534883335"},  // 3 TiB + 7
    };
    FileGrid g;
    for (const Case& c : cases)
        g.appendRecord(QStringLiteral("d"), QStringLiteral("/d/"), QString::number(c.size), kDate, c.size,
                       QStringLiteral("T"));
    g.redisplay();
    for (int i = 0; i < g.recordCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(g.record(i).size, c.size);
        EXPECT_EQ(g.record(i).itemText(ItemSize), QString::fromLatin1(c.shown));
        const QModelIndex cell = g.indexOfRecord(i, ItemSize);
        EXPECT_EQ(g.data(cell, Qt::DisplayRole).toString(), QString::fromLatin1(c.shown));
        // Size cells are right-aligned and vertically centred.
        EXPECT_EQ(g.data(cell, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }
}

TEST(FileGridTest, SizeSortIsNumericAcrossFourGiB)
{
    FileGrid g;
    // Records 0..4; the text order would differ from the numeric one.
    fill(g, {{"d", "a", "T", (int64_t(1) << 32) + 1},
             {"d", "b", "T", 9},
             {"d", "c", "T", (int64_t(1) << 32)},
             {"d", "e", "T", 10},
             {"d", "f", "T", 0}});
    g.sort(ItemSize, Qt::AscendingOrder);
    EXPECT_EQ(shown(g), (std::vector<int>{4, 1, 3, 2, 0}));
    g.sort(ItemSize, Qt::DescendingOrder);
    EXPECT_EQ(shown(g), (std::vector<int>{0, 2, 3, 1, 4}));
}

// A text column sorts in the listing's name order: case ignored, the exact
// text breaking ties; rows of equal text keep their record order either way.
TEST(FileGridTest, TextSortFollowsTheNameOrder)
{
    FileGrid g;
    // No two rows here share their exact text, so only the case-folded comparison and the exact
    // tie-break decide the order.
    fill(g, {{"b", "README", "T", 1},
             {"a", QString::fromUtf8("Über.txt"), "T", 2},
             {"b", "apple", "T", 3},
             {"a", "IMG 0002.JPG", "T", 4},
             {"b", "Apple", "T", 5},
             {"a", "img 0001.jpg", "T", 6}});
    g.sort(ItemSourceName, Qt::AscendingOrder);
    // "Apple" (4) comes before "apple" (2) because the exact-text tie-break puts the upper case
    // first. "img 0001.jpg" (5) precedes "IMG 0002.JPG" (3) with case ignored. "Über.txt" sorts
    // after "README".
    EXPECT_EQ(shown(g), (std::vector<int>{4, 2, 5, 3, 0, 1}));
    g.sort(ItemSourceName, Qt::DescendingOrder);
    EXPECT_EQ(shown(g), (std::vector<int>{1, 0, 3, 5, 2, 4}));
    g.sort(ItemPath, Qt::AscendingOrder);
    // Paths tie within a folder, so "/data/a/" holds records 1, 3, 5 and "/data/b/" holds 0, 2, 4,
    // each in record order.
    EXPECT_EQ(shown(g), (std::vector<int>{1, 3, 5, 0, 2, 4}));
    g.sort(ItemPath, Qt::DescendingOrder);
    // Descending reverses the folders but not the tied rows, which stay 0, 2, 4 and 1, 3, 5.
    EXPECT_EQ(shown(g), (std::vector<int>{0, 2, 4, 1, 3, 5}));
    g.sort(-1);
    // A column of -1 drops the sort and brings back plain record order.
    EXPECT_EQ(shown(g), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(LocalStampTest, RoundTripsAndOrders)
{
    const LocalStamp a = LocalStamp::fromParts(1970, 1, 1, 0, 0, 0);
    // The wall-clock parts 1970-01-01 00:00:00 give a secs value of 0.
    EXPECT_EQ(a.secs, 0);
    EXPECT_EQ(a.text(), QStringLiteral("1970.01.01 00:00:00"));
    const LocalStamp b = LocalStamp::fromParts(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(b.text(), QStringLiteral("2024.02.29 23:59:59"));
    // A stamp passed through toDateTime and back must come out equal.
    EXPECT_EQ(LocalStamp::fromDateTime(b.toDateTime()), b);
    EXPECT_LT(a.secs, b.secs);
    EXPECT_EQ(LocalStamp::fromParts(1969, 12, 31, 23, 59, 59).text(), QStringLiteral("1969.12.31 23:59:59"));
    // A default-built stamp formats as empty text.
    EXPECT_EQ(LocalStamp().text(), QString());
}

TEST(LocalStampTest, TextKeepsAnHourTheLocalZoneSkips)
{
    // A zone whose clocks jump from 02:00 to 03:00 on 2024-03-31.
    const QByteArray before = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
    const LocalStamp gap = LocalStamp::fromParts(2024, 3, 31, 2, 30, 0);
    const QString text = gap.text();
    const QTime time = gap.wallClock().time();
    // TZ is restored before any expectation runs, so the tests that follow see the original zone.
    if (hadTz)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    ::tzset();
    EXPECT_EQ(text, QStringLiteral("2024.03.31 02:30:00"));
    EXPECT_EQ(time, QTime(2, 30, 0));
}

TEST(FileGridTest, DisplayOrderVersusRecordOrderUnderGrouping)
{
    FileGrid g;
    // With Fatal mode, the tester checks the model's consistency on every signal that the grouping
    // and sorting below emit.
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Records: 0 b/x, 1 a/y, 2 b/w, 3 A/z (a folder differing only in case)
    fill(g, {{"b", "x.txt", "Text", 3}, {"a", "y.txt", "Text", 1}, {"b", "w.txt", "Text", 2},
             {"A", "z.txt", "Text", 4}});
    EXPECT_EQ(shown(g), (std::vector<int>{0, 1, 2, 3}));

    g.setGrouping(GroupBy::Path);
    // Groups ascending ignoring case ("/data/A/" before "/data/a/" by exact tie-break);
    // members in record order with no sort.
    EXPECT_EQ(shown(g), (std::vector<int>{-1, 3, -1, 1, -1, 0, 2}));
    EXPECT_EQ(g.groupCount(), 3);
    EXPECT_EQ(g.groupMembers(2), (std::vector<int>{0, 2}));

    g.sort(ItemSourceName, Qt::AscendingOrder);
    // Inside "/data/b/", w.txt (record 2) now comes before x.txt (record 0).
    EXPECT_EQ(shown(g), (std::vector<int>{-1, 3, -1, 1, -1, 2, 0}));

    g.sort(ItemSize, Qt::DescendingOrder);
    g.setGrouping(GroupBy::None);
    // The size sort outlives ungrouping. Sizes 4, 3, 2, 1 belong to records 3, 0, 2, 1.
    EXPECT_EQ(shown(g), (std::vector<int>{3, 0, 2, 1}));

    // Records themselves never move.
    EXPECT_EQ(g.record(0).sourceName, QStringLiteral("x.txt"));
    EXPECT_EQ(g.record(3).sourceName, QStringLiteral("z.txt"));
}

// As a load appends: runs of rows sharing their folder's and type's texts,
// a folder met again after another, and more rows than one storage block.
TEST(FileGridTest, GroupsOfSharedTextsCountEveryRowOverManyRows)
{
    FileGrid g;
    const QString a = QStringLiteral("/data/a/");
    const QString b = QStringLiteral("/data/b/");
    // This is built by concatenation, so its text is equal to `a` but it is a separate string.
    // Grouping must compare by text, which leaves two groups.
    const QString aAgain = QStringLiteral("/data/") + QStringLiteral("a/");  // equal text, not shared
    const QString jpeg = QStringLiteral("JPEG image");
    const QString text = QStringLiteral("Text");
    const auto append = [&](const QString& path, int count, int firstSize) {
        for (int i = 0; i < count; ++i)
            g.appendRecord(QStringLiteral("f"), path, QStringLiteral("n%1").arg(firstSize + i), kDate,
                           firstSize + i, i % 3 == 0 ? text : jpeg);
    };
    append(a, 1500, 0);
    append(b, 700, 1500);
    append(aAgain, 900, 2200);
    append(a, 3, 3100);
    g.setGrouping(GroupBy::Path);
    ASSERT_EQ(g.recordCount(), 3103);
    ASSERT_EQ(g.groupCount(), 2);
    EXPECT_EQ(g.groupValue(0), a);
    const std::vector<int> inA = g.groupMembers(0);
    // The "/data/a/" group gets 1500 + 900 + 3 = 2403 members, listed in record order. Index 1500
    // is the first row of the aAgain run, record 2200.
    ASSERT_EQ(inA.size(), 2403u);
    EXPECT_EQ(inA[1499], 1499);
    EXPECT_EQ(inA[1500], 2200);
    EXPECT_EQ(inA[2402], 3102);
    EXPECT_EQ(g.groupMembers(1).size(), 700u);
    g.setGrouping(GroupBy::Type);
    ASSERT_EQ(g.groupCount(), 2);
    // "JPEG image" sorts ahead of "Text" when case is ignored, so it is group 0.
    EXPECT_EQ(g.groupValue(0), jpeg);
    EXPECT_EQ(g.groupMembers(0).size() + g.groupMembers(1).size(), 3103u);
    // "Text" goes to every third row of each run: 500 of 1500, 234 of 700, 300 of 900 and 1 of 3.
    EXPECT_EQ(g.groupMembers(1).size(), 500u + 234u + 300u + 1u);
    // Every row kept its values across the blocks.
    for (int i : {0, 1023, 1024, 2047, 2048, 3102}) {
        EXPECT_EQ(g.record(i).size, i);
        EXPECT_EQ(g.record(i).sourceName, QStringLiteral("n%1").arg(i));
    }
    g.clearRecords();
    // After clearing, the new run starts at size 7, so record 1029 has size 7 + 1029 = 1036.
    append(b, 1030, 7);
    g.redisplay();
    EXPECT_EQ(g.recordCount(), 1030);
    EXPECT_EQ(g.record(1029).size, 1036);
}

TEST(FileGridTest, ModelIndexesMapBackToRecordsInBothShapes)
{
    FileGrid g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    fill(g, {{"b", "1", "T1", 1}, {"a", "2", "T2", 1}, {"b", "3", "T1", 1}});
    for (GroupBy by : {GroupBy::None, GroupBy::Path, GroupBy::Type}) {
        g.setGrouping(by);
        for (int rec = 0; rec < g.recordCount(); ++rec) {
            const QModelIndex idx = g.indexOfRecord(rec, ItemSourceName);
            ASSERT_TRUE(idx.isValid());
            EXPECT_EQ(g.recordAt(idx), rec);
            EXPECT_EQ(g.data(idx).toString(), g.record(rec).sourceName);
            // displayPosOfRecord is the inverse of displayRow(...).record in all three shapes.
            EXPECT_EQ(g.displayRow(g.displayPosOfRecord(rec)).record, rec);
        }
    }
    g.setGrouping(GroupBy::Type);
    // Grouped by type, the top level holds only the two headings. Records are their children: "T1"
    // holds records 0 and 2.
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.groupAt(g.index(0, 0)), 0);
    // A heading index maps to group 0 and to no record (-1).
    EXPECT_EQ(g.recordAt(g.index(0, 0)), -1);
    EXPECT_EQ(g.rowCount(g.index(0, 0)), 2);
    EXPECT_TRUE(g.data(g.index(0, 0)).toString().contains(QStringLiteral("T1")));
}

TEST(FileGridTest, CheckClickSetsValueAndSignals)
{
    FileGrid g;
    fill(g, {{"a", "1", "T", 1}, {"a", "2", "T", 1}});
    QSignalSpy clicked(&g, &FileGrid::checkClicked);
    QSignalSpy changed(&g, &FileGrid::dataChanged);
    // Setting the check state through the model is treated as a click. It updates the record,
    // shows "0", emits checkClicked with the record number, and emits one dataChanged.
    ASSERT_TRUE(g.setData(g.indexOfRecord(1, ItemCheck), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(g.record(1).checked);
    EXPECT_EQ(g.record(1).itemText(ItemCheck), QStringLiteral("0"));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.count(), 1);
    // A code change keeps the initial empty value.
    g.setChecked(0, false);
    EXPECT_EQ(g.record(0).itemText(ItemCheck), QStringLiteral(" "));
    EXPECT_EQ(clicked.count(), 1);
    // Checked again by a click, the value shows as 1.
    ASSERT_TRUE(g.setData(g.indexOfRecord(1, ItemCheck), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(g.record(1).checked);
    EXPECT_EQ(g.record(1).itemText(ItemCheck), QStringLiteral("1"));
    EXPECT_EQ(clicked.count(), 2);
}

TEST(FileGridTest, ChangesAreToldInOneBatchPerGroup)
{
    FileGrid g;
    // Records alternate between folders /f0/ and /f1/, 50 records each.
    for (int i = 0; i < 100; ++i)
        g.appendRecord(QStringLiteral("f"), QStringLiteral("/f%1/").arg(i % 2), QString::number(i), kDate, i,
                    QStringLiteral("T"));
    g.setGrouping(GroupBy::Path);
    QSignalSpy changed(&g, &FileGrid::dataChanged);
    for (int i = 0; i < 100; ++i) {
        g.recordForEdit(i).newName = QStringLiteral("n");
        g.noteChanged(i);
    }
    // noteChanged only queues a record. Notices are sent when flushChanges runs.
    EXPECT_EQ(changed.count(), 0);
    g.flushChanges();
    // Each group's 50 members form one run of neighbouring rows, so 100 changes give 2 notices.
    // The second flush finds the queue empty.
    EXPECT_EQ(changed.count(), 2);
    g.flushChanges();
    EXPECT_EQ(changed.count(), 2);
}

TEST(FileGridTest, ChangesAreToldPerRunOfNeighbouringRowsInDisplayOrder)
{
    // Records named in reverse: sorted by name, record i shows at row 19 - i.
    // Grouped by two folders, rows of different groups never share a notice.
    struct Case { GroupBy grouping; std::vector<int> changed; std::vector<std::pair<int, int>> notices; };
    const Case cases[] = {
        {GroupBy::None, {5, 3, 4, 4, 12}, {{7, 7}, {14, 16}}},
        {GroupBy::None, {0, 19}, {{0, 0}, {19, 19}}},
        // Folder f0 holds the even records, shown 18, 16 ... 0 by name; f1 the odd ones.
        {GroupBy::Path, {4, 6, 2, 1}, {{6, 8}, {19, 19}}},
        // The last row of f0 and the first of f1: only a group row between them.
        {GroupBy::Path, {19, 0}, {{9, 9}, {10, 10}}},
    };
    for (const Case& c : cases) {
        FileGrid g;
        for (int i = 0; i < 20; ++i)
            g.appendRecord(QStringLiteral("f"), QStringLiteral("/f%1/").arg(i % 2),
                           QStringLiteral("n%1").arg(19 - i, 2, 10, QLatin1Char('0')), kDate, i, QStringLiteral("T"));
        g.setGrouping(c.grouping);
        g.sort(ItemSourceName);
        std::vector<std::pair<int, int>> told;  // first and last record row of each notice
        QObject::connect(&g, &QAbstractItemModel::dataChanged, [&](const QModelIndex& tl, const QModelIndex& br) {
            // Each notice stays within one parent and covers every column from 0 to ItemCount - 1.
            EXPECT_EQ(tl.parent(), br.parent());
            EXPECT_EQ(tl.column(), 0);
            EXPECT_EQ(br.column(), ItemCount - 1);
            // Group members counted from 0 across both groups, as in the cases.
            const int base = tl.parent().isValid() ? tl.parent().row() * 10 : 0;
            told.emplace_back(base + tl.row(), base + br.row());
        });
        for (int rec : c.changed)
            g.noteChanged(rec);
        g.flushChanges();
        EXPECT_EQ(told, c.notices) << int(c.grouping);
        told.clear();
        g.flushChanges();
        EXPECT_TRUE(told.empty());
    }
}

TEST(FileGridTest, ClearForgetsEverything)
{
    FileGrid g;
    fill(g, {{"a", "1", "T", 1}});
    g.setGrouping(GroupBy::Path);
    g.clearRecords();
    EXPECT_EQ(g.recordCount(), 0);
    EXPECT_EQ(g.displayRowCount(), 0);
    EXPECT_EQ(g.rowCount(), 0);
}

TEST(FileGridTest, AFirstClickOnAHeadingSortsAToZ)
{
    FileGrid g;
    // For each of these columns, a first click on the heading starts in ascending order.
    for (int column : {int(ItemPath), int(ItemSize), int(ItemDate), int(ItemSourceName), int(ItemNewName)})
        EXPECT_EQ(g.headerData(column, Qt::Horizontal, Qt::InitialSortOrderRole).toInt(), int(Qt::AscendingOrder))
            << column;
}

}  // namespace
