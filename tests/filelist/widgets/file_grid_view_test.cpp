/*
 * Tests FileGridView attached to a FileGrid of five records: column layout and switches, group
 * captions and spans, groups that refuse to collapse, when a change of order or a check click
 * marks the rules changed, and which path a double-click opens. Fixture fills the grid, attaches
 * it to the view and hooks the counter predicate and the rules-changed handler before showing the
 * view. Each test then drives the view through setGroupingIndex, setColumnSwitch or simulated
 * mouse events, and reads the results back from the grid, the global gRulesChanged and signal
 * spies.
 */
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "filelist/widgets/file_grid_view.h"

using namespace brindle;

namespace {

// Five files in two folders and of two types, in this record order.
void fill(FileGrid& g)
{
    // One stamp serves every record, while the sizes 30, 10, 20, 50 and 40 all differ.
    const LocalStamp d = LocalStamp::fromParts(2015, 3, 12, 9, 5, 7);
    // By folder the groups hold records 0–1 and 2–4; by type, 0 and 2 and then 1, 3 and 4, so both
    // groupings give two groups.
    g.appendRecord("a", "/data/a/", "b.jpg", d, 30, "JPEG image");
    g.appendRecord("a", "/data/a/", "a.txt", d, 10, "Text");
    g.appendRecord("b", "/data/b/", "c.jpg", d, 20, "JPEG image");
    g.appendRecord("b", "/data/b/", "d.txt", d, 50, "Text");
    g.appendRecord("b", "/data/b/", "e.txt", d, 40, "Text");
    g.redisplay();
}

struct Fixture {
    Fixture()
    {
        // gRulesChanged is global, so it is cleared here and a flag left by an earlier test cannot
        // satisfy a check in this one.
        gRulesChanged = false;
        fill(grid);
        view.setGrid(&grid);
        // The lambda reads hasCounter on each call, so a test can switch the answer midway by
        // assigning f.hasCounter.
        view.setPatternHasCounter([this] { return hasCounter; });
        view.setRulesChangedHandler([this] { ++rulesChanged; });
        // The view must be sized and shown so that visualRect gives real rectangles and grab()
        // paints something.
        view.resize(1200, 400);
        view.show();
    }
    // Reads each record's check through the view's model with CheckStateRole, one entry per record
    // in record order.
    std::vector<bool> checks() const
    {
        std::vector<bool> out;
        for (int r = 0; r < grid.recordCount(); ++r)
            out.push_back(view.model()->data(grid.indexOfRecord(r, ItemCheck), Qt::CheckStateRole).toInt() ==
                          Qt::Checked);
        return out;
    }
    // Centre of a cell in viewport coordinates, the point mouse clicks are sent to.
    QPoint centre(int record, int column) const
    {
        return view.visualRect(grid.indexOfRecord(record, column)).center();
    }

    FileGrid grid;
    FileGridView view;
    bool hasCounter = false;
    int rulesChanged = 0;
};

TEST(FileGridViewTest, ColumnsInItemOrderWithWidthsFlagsAndHiddenUndoItems)
{
    Fixture f;
    QHeaderView* h = f.view.header();
    ASSERT_EQ(h->count(), ItemCount);
    for (int item = 0; item < ItemCount; ++item) {
        const ColumnInfo& c = columnInfo(item);
        EXPECT_EQ(h->logicalIndex(item), item);
        // Every column from ItemFolder onward starts hidden.
        EXPECT_EQ(f.view.isColumnHidden(item), item >= ItemFolder) << item;
        EXPECT_EQ(h->sectionResizeMode(item), c.resizable ? QHeaderView::Interactive : QHeaderView::Fixed) << item;
        // Columns that are always hidden have no width worth comparing.
        if (!c.hiddenAlways) {
            EXPECT_EQ(h->sectionSize(item), c.width) << item;
        }
    }
    EXPECT_TRUE(f.view.uniformRowHeights());
}

TEST(FileGridViewTest, ColumnSwitchesShowAndHideOnlyTheirColumns)
{
    Fixture f;
    f.view.setColumnSwitch(ItemSize, false);
    EXPECT_TRUE(f.view.isColumnHidden(ItemSize));
    EXPECT_EQ(f.grid.record(3).itemText(ItemSize), QStringLiteral("50"));  // values stay
    f.view.setColumnSwitch(ItemPath, false);
    f.view.setColumnSwitch(ItemSourceName, false);  // not a switchable column
    EXPECT_FALSE(f.view.isColumnHidden(ItemSourceName));
    f.view.setGroupingIndex(1);  // regrouping keeps the columns as they are
    EXPECT_TRUE(f.view.isColumnHidden(ItemPath));
    EXPECT_TRUE(f.view.isColumnHidden(ItemOriginalName));
    f.view.setColumnSwitch(ItemSize, true);
    EXPECT_FALSE(f.view.isColumnHidden(ItemSize));
}

// Whether anything but the background is drawn in a rectangle of the viewport.
bool drawsSomething(FileGridView& view, const QRect& r)
{
    // grab() renders the viewport. Any pixel that differs from the Base colour counts as drawn,
    // and x is clamped because the rectangle may reach past the image.
    const QImage img = view.viewport()->grab().toImage();
    const QRgb base = view.palette().color(QPalette::Base).rgb();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= std::min(r.right(), img.width() - 1); ++x)
            if (img.pixel(x, y) != base)
                return true;
    return false;
}

TEST(FileGridViewTest, GroupCaptionShowsWithThePathColumnHidden)
{
    Fixture f;
    f.view.setGroupingIndex(1);
    f.view.setColumnSwitch(ItemPath, false);
    // The group row is the one above its first record.
    const QRect first = f.view.visualRect(f.grid.indexOfRecord(0, ItemSize));
    ASSERT_GT(first.top(), 0);
    // The group row takes the first record's height and the full viewport width, so the caption is
    // looked for even though the Path column is hidden.
    const QRect group(0, first.top() - first.height(), f.view.viewport()->width(), first.height());
    EXPECT_TRUE(drawsSomething(f.view, group));
}

// After every re-display (a load ends in one) each group row spans the
// whole row, and no record row does.
TEST(FileGridViewTest, GroupRowsSpanTheWholeRowAfterEachRedisplay)
{
    Fixture f;
    // Grouping 1, then 2, then 1 again checks that the spans are set anew after each redisplay,
    // not only after the first.
    for (const int grouping : {1, 2, 1}) {
        f.view.setGroupingIndex(grouping);
        f.grid.redisplay();
        ASSERT_EQ(f.grid.groupCount(), 2);
        const int whole = f.view.header()->length();
        for (int g = 0; g < f.grid.groupCount(); ++g) {
            const QRect caption = f.view.visualRect(f.grid.indexOfGroup(g));
            // header()->length() is the total width of the shown columns, so a caption of that
            // width spans the whole row.
            EXPECT_EQ(caption.width(), whole) << grouping << " " << g;
        }
        for (int r = 0; r < f.grid.recordCount(); ++r) {
            const QRect cell = f.view.visualRect(f.grid.indexOfRecord(r, ItemSourceName));
            EXPECT_EQ(cell.width(), f.view.columnWidth(ItemSourceName)) << grouping << " " << r;
        }
    }
}

TEST(FileGridViewTest, GroupsStayOpenAndACollapseIsUndone)
{
    Fixture f;
    QSignalSpy refused(&f.view, &FileGridView::collapseRefused);
    f.view.setGroupingIndex(2);
    EXPECT_EQ(f.grid.grouping(), GroupBy::Type);
    ASSERT_EQ(f.grid.groupCount(), 2);
    for (int g = 0; g < 2; ++g)
        EXPECT_TRUE(f.view.isExpanded(f.grid.indexOfGroup(g)));
    // The view reopens the group at once and reports the refused collapse with the group's index,
    // 1.
    f.view.collapse(f.grid.indexOfGroup(1));
    EXPECT_TRUE(f.view.isExpanded(f.grid.indexOfGroup(1)));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0][0].toInt(), 1);
    // A double-click on a group row does not close it either.
    const QPoint group = f.view.visualRect(f.grid.indexOfGroup(0)).center();
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, group);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, group);
    EXPECT_TRUE(f.view.isExpanded(f.grid.indexOfGroup(0)));
    // Every record is a visible row.
    for (int r = 0; r < f.grid.recordCount(); ++r)
        EXPECT_TRUE(f.view.visualRect(f.grid.indexOfRecord(r)).isValid()) << r;
}

TEST(FileGridViewTest, NewOrderMarksRulesChangedOnlyWithACounter)
{
    Fixture f;
    QSignalSpy order(&f.view, &FileGridView::orderChanged);
    f.view.setGroupingIndex(1);
    // Without a counter the regrouping still emits orderChanged once but leaves both rule flags
    // alone.
    EXPECT_EQ(f.rulesChanged, 0);
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(order.size(), 1);

    f.hasCounter = true;
    f.view.setGroupingIndex(2);
    EXPECT_EQ(f.rulesChanged, 1);  // once per regrouping
    EXPECT_TRUE(gRulesChanged);

    // Sorting by a header click is a change of order too.
    gRulesChanged = false;
    QHeaderView* h = f.view.header();
    // Ten pixels into the Size section, halfway down the header, lands on that section's header.
    const QPoint sizeHeader(h->sectionViewportPosition(ItemSize) + 10, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, sizeHeader);
    EXPECT_EQ(f.grid.sortColumn(), int(ItemSize));
    EXPECT_EQ(f.rulesChanged, 2);
    EXPECT_TRUE(gRulesChanged);

    f.hasCounter = false;
    // With hasCounter false, this second sort click leaves the handler count at 2.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, sizeHeader);
    EXPECT_EQ(f.rulesChanged, 2);
}

TEST(FileGridViewTest, ClickingACheckBoxMarksRulesChanged)
{
    Fixture f;
    QSignalSpy clicked(&f.view, &FileGridView::checkClicked);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.centre(2, ItemCheck));
    // Every record starts checked, so the click on record 2 unchecks it alone.
    EXPECT_EQ(f.checks(), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(f.grid.record(2).checkValue, std::optional<bool>(false));
    EXPECT_TRUE(gRulesChanged);
    EXPECT_EQ(f.rulesChanged, 1);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
}

TEST(FileGridViewTest, DoubleClickOpensTheFirstSelectedRowsCurrentPath)
{
    Fixture f;
    // Record 3 is marked as renamed by the last run, so its current path is targetFolder plus
    // newName rather than /data/b/d.txt.
    FileRow& moved = f.grid.recordForEdit(3);
    moved.renamedByLastRun = true;
    moved.newName = QStringLiteral("new d.txt");
    moved.targetFolder = QStringLiteral("/out/b/");
    f.view.setGroupingIndex(1);
    QSignalSpy opened(&f.view, &FileGridView::rowDoubleClicked);

    // A double-click arrives after the press and release of its first click.
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.centre(3, ItemSourceName));
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, f.centre(3, ItemSourceName));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), QStringLiteral("/out/b/new d.txt"));

    const QPoint group = f.view.visualRect(f.grid.indexOfGroup(0)).center();
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, group);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, group);
    // The double-click on a group row opens nothing, so the spy still holds one call.
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace
