#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/widgets/popup_menu.h"
#include "filelist/widgets/file_grid_view.h"
#include "mainwindow/popup_commands.h"

using namespace brindle;

namespace {

// Five files in two folders and of two types, in this record order.
void fill(FileGrid& g)
{
    const LocalStamp d = LocalStamp::fromParts(2015, 3, 12, 9, 5, 7);
    g.AddRecord("a", "/data/a/", "b.jpg", d, 30, "JPEG image");
    g.AddRecord("a", "/data/a/", "a.txt", d, 10, "Text");
    g.AddRecord("b", "/data/b/", "c.jpg", d, 20, "JPEG image");
    g.AddRecord("b", "/data/b/", "d.txt", d, 50, "Text");
    g.AddRecord("b", "/data/b/", "e.txt", d, 40, "Text");
    g.redisplay();
}

struct Fixture {
    Fixture()
    {
        gSettingsChanged = false;
        fill(grid);
        view.setGrid(&grid);
        view.setPatternHasCounter([this] { return hasCounter; });
        view.setRulesChangedHandler([this] { ++rulesChanged; });
        view.resize(1200, 400);
        view.show();
    }
    std::vector<bool> checks() const
    {
        std::vector<bool> out;
        for (int r = 0; r < grid.recordCount(); ++r)
            out.push_back(view.model()->data(grid.indexOfRecord(r, ItemCheck), Qt::CheckStateRole).toInt() ==
                          Qt::Checked);
        return out;
    }
    QPoint centre(int record, int column) const
    {
        return view.visualRect(grid.indexOfRecord(record, column)).center();
    }

    FileGrid grid;
    FileGridView view;
    bool hasCounter = false;
    int rulesChanged = 0;
};

// The window's side of the popup commands; the check commands stand in for
// the check-mark operations (whole list only), which mark the rules changed.
class GridHost final : public PopupCommandHost {
public:
    explicit GridHost(Fixture& f) : f_(f) {}
    int patternTabCount() const override { return 0; }
    int selectedPatternTab() const override { return 0; }
    QString GetTextToInsert() override { return QString(); }
    void disableRename() override {}
    void insertPatternItem(bool, int, int16_t, const QString&, const QString&) override {}
    void runCheckCommand(CheckCommand c) override
    {
        ran.push_back(c);
        for (int r = 0; r < f_.grid.recordCount(); ++r) {
            const bool now = f_.grid.record(r).checked;
            f_.grid.setChecked(r, c == CheckCommand::CheckAll ? true : c == CheckCommand::UnCheckAll ? false : !now);
        }
        f_.grid.flushChanges();
        f_.view.markRulesChanged();
    }
    QString selectedRowPath() const override { return f_.view.selectedRowPath(); }

    std::vector<CheckCommand> ran;

private:
    Fixture& f_;
};

QAction* actionWithId(QMenu* menu, int id)
{
    for (QAction* a : menu->actions())
        if (commandIdOf(a) == id)
            return a;
    return nullptr;
}

TEST(FileGridViewTest, ColumnsInItemOrderWithWidthsFlagsAndHiddenUndoItems)
{
    Fixture f;
    QHeaderView* h = f.view.header();
    ASSERT_EQ(h->count(), ItemCount);
    for (int item = 0; item < ItemCount; ++item) {
        const ColumnInfo& c = columnInfo(item);
        EXPECT_EQ(h->logicalIndex(item), item);
        EXPECT_EQ(f.view.isColumnHidden(item), item >= ItemFolder) << item;
        EXPECT_EQ(h->sectionResizeMode(item), c.resizable ? QHeaderView::Interactive : QHeaderView::Fixed) << item;
        if (!c.hiddenAlways) {
            EXPECT_EQ(h->sectionSize(item), c.width) << item;
        }
    }
    EXPECT_TRUE(f.view.uniformRowHeights());
}

TEST(FileGridViewTest, ColumnSwitchesShowAndHideOnlyTheirColumns)
{
    Fixture f;
    f.view.setColumnSwitch(ItemSize, 0);
    EXPECT_TRUE(f.view.isColumnHidden(ItemSize));
    EXPECT_EQ(f.grid.record(3).itemText(ItemSize), QStringLiteral("50"));  // values stay
    f.view.setColumnSwitch(ItemPath, 0);
    f.view.setColumnSwitch(ItemSourceName, 0);  // not a switchable column
    EXPECT_FALSE(f.view.isColumnHidden(ItemSourceName));
    f.view.setGroupingIndex(1);  // regrouping keeps the columns as they are
    EXPECT_TRUE(f.view.isColumnHidden(ItemPath));
    EXPECT_TRUE(f.view.isColumnHidden(ItemRollback));
    f.view.setColumnSwitch(ItemSize, 1);
    EXPECT_FALSE(f.view.isColumnHidden(ItemSize));
}

// Whether anything but the background is drawn in a rectangle of the viewport.
bool drawsSomething(FileGridView& view, const QRect& r)
{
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
    f.view.setColumnSwitch(ItemPath, 0);
    // The group row is the one above its first record.
    const QRect first = f.view.visualRect(f.grid.indexOfRecord(0, ItemSize));
    ASSERT_GT(first.top(), 0);
    const QRect group(0, first.top() - first.height(), f.view.viewport()->width(), first.height());
    EXPECT_TRUE(drawsSomething(f.view, group));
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
    EXPECT_EQ(f.rulesChanged, 0);
    EXPECT_FALSE(gSettingsChanged);
    EXPECT_EQ(order.size(), 1);

    f.hasCounter = true;
    f.view.setGroupingIndex(2);
    EXPECT_EQ(f.rulesChanged, 1);  // once per regrouping
    EXPECT_TRUE(gSettingsChanged);

    // Sorting by a header click is a change of order too.
    gSettingsChanged = false;
    QHeaderView* h = f.view.header();
    const QPoint sizeHeader(h->sectionViewportPosition(ItemSize) + 10, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, sizeHeader);
    EXPECT_EQ(f.grid.sortColumn(), int(ItemSize));
    EXPECT_EQ(f.rulesChanged, 2);
    EXPECT_TRUE(gSettingsChanged);

    f.hasCounter = false;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, sizeHeader);
    EXPECT_EQ(f.rulesChanged, 2);
}

TEST(FileGridViewTest, ClickingACheckBoxMarksRulesChanged)
{
    Fixture f;
    QSignalSpy clicked(&f.view, &FileGridView::checkClicked);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.centre(2, ItemCheck));
    EXPECT_EQ(f.checks(), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(f.grid.record(2).checkValue, 0);
    EXPECT_TRUE(gSettingsChanged);
    EXPECT_EQ(f.rulesChanged, 1);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
}

TEST(FileGridViewTest, RightClickMenuRunsACheckCommand)
{
    Fixture f;
    GridHost host(f);
    PopupCommands commands(host);
    QObject::connect(&f.view, &FileGridView::commandChosen, [&](int id) { commands.CommandBars1_Execute(id); });

    // The user right-clicks the third row and picks "Uncheck all" in the menu.
    QStringList captions;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                captions << a->text();
        if (QAction* a = actionWithId(menu, 105))
            a->trigger();
        menu->close();
    });
    const QPoint at = f.centre(2, ItemSourceName);
    QTest::mousePress(f.view.viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(f.view.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.view.viewport(), &event);

    EXPECT_EQ(captions, (QStringList{"Check all", "Check by mask", "Uncheck all", "Uncheck by mask",
                                     "Invert selection", "Open in Explorer", "Execute", "Properties"}));
    EXPECT_EQ(host.ran, (std::vector<CheckCommand>{CheckCommand::UnCheckAll}));
    EXPECT_EQ(f.checks(), (std::vector<bool>(5, false)));
    EXPECT_EQ(f.rulesChanged, 1);
    EXPECT_TRUE(gSettingsChanged);
    // The right-clicked row became the selected one.
    EXPECT_EQ(f.view.selectedRowPath(), QStringLiteral("/data/b/c.jpg"));
}

TEST(FileGridViewTest, GroupRowMenuHasNoRowCommands)
{
    Fixture f;
    f.view.setGroupingIndex(1);
    const auto onGroup = f.view.buildContextMenu(f.grid.indexOfGroup(0));
    EXPECT_NE(actionWithId(onGroup.get(), 110), nullptr);
    EXPECT_EQ(actionWithId(onGroup.get(), 106), nullptr);
    EXPECT_EQ(actionWithId(onGroup.get(), 108), nullptr);

    QSignalSpy chosen(&f.view, &FileGridView::commandChosen);
    const auto onRow = f.view.buildContextMenu(f.grid.indexOfRecord(0));
    ASSERT_NE(actionWithId(onRow.get(), 107), nullptr);
    actionWithId(onRow.get(), 107)->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 107);

    f.view.setGroupingIndex(0);
    const auto ungrouped = f.view.buildContextMenu(f.grid.indexOfRecord(0));
    EXPECT_EQ(actionWithId(ungrouped.get(), 109), nullptr);
}

TEST(FileGridViewTest, DoubleClickOpensTheFirstSelectedRowsCurrentPath)
{
    Fixture f;
    FileRow& moved = f.grid.recordForEdit(3);
    moved.tag1 = true;
    moved.newName = QStringLiteral("new d.txt");
    moved.newPath = QStringLiteral("/out/b/");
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
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace
