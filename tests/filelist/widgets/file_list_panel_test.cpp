// The file list panel driven as a user does: a right click on a row and an
// entry picked in the menu that opens, the mask dialog answered.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/error.h"
#include "app/globals.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/mask_dialog.h"
#include "filelist/widgets/file_list_panel.h"
#include "support/fake_prompts.h"
#include "support/file_list_menu.h"
#include "support/recording_desktop.h"
#include "support/temp_dir.h"
#include "support/widgets/ui_answers.h"

using namespace brindle;
using brindle::test::answerNextDialog;
using brindle::test::chooseInNextMenu;
using brindle::test::clickButton;
using brindle::test::FailingDesktop;
using brindle::test::FakePrompts;
using brindle::test::fileListMenuTexts;
using brindle::test::RecordingDesktop;
using brindle::test::TempDir;

namespace {

// The panel showing five real files in two folders and of two types, in this
// record order: a/b.jpg, a/a.txt, b/c.jpg, b/d.txt, b/e.txt.
class FileListPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gRulesChanged = false;
        setErrorSink([this](const QString& t) { errors << t; });
        const LocalStamp d = LocalStamp::fromParts(2015, 3, 12, 9, 5, 7);
        for (const char* rel : {"a/b.jpg", "a/a.txt", "b/c.jpg", "b/d.txt", "b/e.txt"}) {
            const QFileInfo file(dir.write(QString::fromLatin1(rel)));
            grid.appendRecord(file.dir().dirName(), file.path() + QLatin1Char('/'), file.fileName(), d, 1,
                           file.suffix() == QStringLiteral("jpg") ? QStringLiteral("JPEG image")
                                                                 : QStringLiteral("Text"));
        }
        grid.redisplay();
        panel.gridView()->setGrid(&grid);
        panel.fillGroupByList();
        panel.setPatternHasCounter([] { return false; });
        QObject::connect(&panel, &FileListPanel::rulesChanged, [this] { ++rulesChanges; });
        panel.resize(1200, 400);
        panel.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        setErrorSink(nullptr);
        gRulesChanged = false;
    }

    FileGridView* view() const { return panel.gridView(); }
    void groupBy(int index) { panel.findChild<QComboBox*>(QStringLiteral("groupByList"))->setCurrentIndex(index); }
    std::vector<bool> checks() const
    {
        std::vector<bool> out;
        for (int r = 0; r < grid.recordCount(); ++r)
            out.push_back(grid.record(r).checked);
        return out;
    }
    QString fileOf(int record) const { return grid.record(record).folderPath + grid.record(record).sourceName; }
    // A right click on the row; the menu it opens is answered by chooseInNextMenu.
    void rightClick(const QModelIndex& row) { test::rightClickRow(view(), row); }
    // The user picks the entry in the menu of a right click on the row.
    void runFromMenu(const QModelIndex& row, const char* entry, QStringList* entries = nullptr)
    {
        chooseInNextMenu(QString::fromLatin1(entry), entries);
        rightClick(row);
    }

    TempDir dir;
    FakePrompts prompts;
    QStringList errors;
    FileGrid grid;
    FileListPanel panel;
    int rulesChanges = 0;
};

TEST_F(FileListPanelTest, ARightClickedRowsMenuRunsACheckCommand)
{
    // The user right-clicks the third row and picks "Uncheck all" in the menu.
    QStringList entries;
    runFromMenu(grid.indexOfRecord(2, ItemSourceName), "Uncheck all", &entries);
    EXPECT_EQ(entries, fileListMenuTexts(0, true));
    EXPECT_EQ(checks(), std::vector<bool>(5, false));
    EXPECT_EQ(rulesChanges, 1);
    EXPECT_TRUE(gRulesChanged);
    // The right-clicked row became the selected one.
    EXPECT_EQ(view()->selectedRowPath(), fileOf(2));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FileListPanelTest, TheMenuKeyOpensTheRowMenuAtTheCurrentRow)
{
    RecordingDesktop desktop;
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // The user shows the Size column, clicks the first row's size, walks two
    // rows down with the arrow key and hides the Size column again: the
    // current cell has no place on screen now, the current row still has.
    auto* sizeBox = panel.findChild<QCheckBox*>(QStringLiteral("sizeColumnBox"));
    if (!sizeBox->isChecked())
        QTest::mouseClick(sizeBox, Qt::LeftButton);
    view()->scrollTo(grid.indexOfRecord(0, ItemSize));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(grid.indexOfRecord(0, ItemSize)).center());
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Down);
    ASSERT_EQ(grid.recordAt(view()->currentIndex()), 2);
    QTest::mouseClick(sizeBox, Qt::LeftButton);
    ASSERT_TRUE(view()->isColumnHidden(ItemSize));
    view()->setFocus();
    const QRect row = view()->visualRect(grid.indexOfRecord(2, ItemSourceName));
    const QRect rowOnScreen(view()->viewport()->mapToGlobal(row.topLeft()), row.size());

    // The Menu key, pressed as the keyboard sends it to the window, opens the
    // row's menu at that row; "Execute" opens that row's file.
    QPoint menuAt;
    QStringList entries;
    test::whenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                    [&] {
                        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                        menuAt = menu->pos();
                        entries = test::menuEntries(*menu);
                        menu->setActiveAction(test::menuEntry(*menu, QStringLiteral("Execute")));
                        QTest::keyClick(menu, Qt::Key_Return);
                    },
                    "menu");
    // On X11 the platform turns the Menu key into a keyboard context-menu
    // event for the window, at the mouse pointer's place (here the window's
    // corner); the offscreen platform leaves that step out, so the test
    // takes it as the platform does.
    QTest::keyClick(panel.windowHandle(), Qt::Key_Menu);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), panel.mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(panel.windowHandle(), &menuKey);
    EXPECT_EQ(entries, fileListMenuTexts(0, true));
    EXPECT_GE(menuAt.y(), rowOnScreen.top());
    EXPECT_LE(menuAt.y(), rowOnScreen.bottom());
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("open"), fileOf(2)}}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FileListPanelTest, GroupRowMenuHasNoRowCommands)
{
    RecordingDesktop desktop;
    groupBy(1);
    QStringList onGroup;
    runFromMenu(grid.indexOfGroup(0), "", &onGroup);
    EXPECT_EQ(onGroup, fileListMenuTexts(1, false));
    EXPECT_FALSE(onGroup.contains(QStringLiteral("Execute")));

    runFromMenu(grid.indexOfRecord(0), "Execute");
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("open"), fileOf(0)}}));

    groupBy(0);
    QStringList ungrouped;
    runFromMenu(grid.indexOfRecord(0), "", &ungrouped);
    EXPECT_EQ(ungrouped, fileListMenuTexts(0, true));
}

TEST_F(FileListPanelTest, CheckAndRowCommandsReachTheirHandlers)
{
    RecordingDesktop desktop;
    runFromMenu(grid.indexOfRecord(0), "Uncheck all");
    runFromMenu(grid.indexOfRecord(0), "Check all");
    EXPECT_EQ(checks(), std::vector<bool>(5, true));
    groupBy(2);  // "Type"
    runFromMenu(grid.indexOfRecord(2), "Invert selection in group");  // c.jpg: the JPEG images
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    answerNextDialog<MaskDialog>([](MaskDialog& d) {
        d.findChild<QLineEdit*>()->setText(QStringLiteral("d.*"));
        clickButton(d, QStringLiteral("OK"));
    });
    runFromMenu(grid.indexOfRecord(3), "Uncheck by mask in group");  // d.txt: the texts
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(rulesChanges, 4);
    gLastMask = QStringLiteral("*.*");

    gRulesChanged = false;
    rulesChanges = 0;
    for (const char* entry : {"Open in Explorer", "Execute", "Properties"})
        runFromMenu(grid.indexOfRecord(1), entry);
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("show"), fileOf(1)},
                                                              {QStringLiteral("open"), fileOf(1)},
                                                              {QStringLiteral("properties"), fileOf(1)}}));
    // The row commands change no flag.
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(rulesChanges, 0);
    EXPECT_TRUE(prompts.shown.isEmpty());

    // No record row selected: the command receives "" and explains it.
    view()->selectionModel()->select(grid.indexOfGroup(0), QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    panel.findChild<QAction*>(QStringLiteral("executeAction"))->trigger();
    EXPECT_EQ(desktop.calls.size(), 3);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The drive is not present."));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Grouped by folder (a: records 0 and 1; b: 2, 3 and 4) and by type (the
// JPEG images 0 and 2; the texts 1, 3 and 4), a right click on a heading
// selects it alone and the in-group command acts on the files below it: as
// the window starts, with the Path column (where a heading begins) hidden,
// and with it shown.
TEST_F(FileListPanelTest, ARightClickedHeadingTakesTheInGroupCommandsForItsFiles)
{
    const auto groupHolding = [this](int record) {
        for (int g = 0; g < grid.groupCount(); ++g) {
            const std::vector<int> members = grid.groupMembers(g);
            if (std::find(members.begin(), members.end(), record) != members.end())
                return g;
        }
        return -1;
    };
    const struct {
        int grouping;
        int headingOf;  // the heading of this record's group is right-clicked
        const char* entry;
        const char* mask;
        std::vector<bool> checks;
    } steps[] = {
        {1, 2, "Uncheck all in group", nullptr, {true, true, false, false, false}},
        {1, 0, "Invert selection in group", nullptr, {false, false, false, false, false}},
        {1, 3, "Check all in group", nullptr, {false, false, true, true, true}},
        {2, 1, "Invert selection in group", nullptr, {false, true, true, false, false}},
        {2, 0, "Check all in group", nullptr, {true, true, true, false, false}},
        {2, 4, "Uncheck all in group", nullptr, {true, false, true, false, false}},
        {2, 3, "Check by mask in group", "e.*", {true, false, true, false, true}},
        {1, 1, "Uncheck by mask in group", "*.jpg", {false, false, true, false, true}},
    };
    int changes = 0;
    const auto runSteps = [&] {
        for (const auto& step : steps) {
            groupBy(step.grouping);
            const int group = groupHolding(step.headingOf);
            ASSERT_GE(group, 0) << step.entry;
            // A file of another group is selected first, with a real click.
            int other = 0;
            while (groupHolding(other) == group)
                ++other;
            const QModelIndex otherRow = grid.indexOfRecord(other, ItemSourceName);
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(otherRow).center());
            ASSERT_TRUE(view()->selectionModel()->isRowSelected(otherRow.row(), otherRow.parent())) << step.entry;

            if (step.mask) {
                const QString mask = QString::fromLatin1(step.mask);
                answerNextDialog<MaskDialog>([mask](MaskDialog& d) {
                    d.findChild<QLineEdit*>()->setText(mask);
                    clickButton(d, QStringLiteral("OK"));
                });
            }
            runFromMenu(grid.indexOfGroup(group, ItemSourceName), step.entry);
            const QModelIndexList selected = view()->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1) << step.entry;
            EXPECT_EQ(grid.groupAt(selected[0]), group) << step.entry;
            EXPECT_EQ(checks(), step.checks) << step.entry << " on the heading of record " << step.headingOf;
            EXPECT_EQ(rulesChanges, ++changes) << step.entry;
        }
    };

    panel.applyColumnBoxes();
    ASSERT_TRUE(view()->isColumnHidden(ItemPath));
    runSteps();

    QTest::mouseClick(panel.findChild<QCheckBox*>(QStringLiteral("pathColumnBox")), Qt::LeftButton, {},
                      QPoint(4, 4));
    ASSERT_FALSE(view()->isColumnHidden(ItemPath));
    runFromMenu(grid.indexOfRecord(0, ItemSourceName), "Check all");
    ASSERT_EQ(checks(), std::vector<bool>(5, true));
    ++changes;
    runSteps();

    gLastMask = QStringLiteral("*.*");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FileListPanelTest, AMenuClosedWithoutAChoiceChangesNothing)
{
    RecordingDesktop desktop;
    groupBy(1);
    gRulesChanged = false;
    rulesChanges = 0;
    for (const QModelIndex& row : {grid.indexOfRecord(3), grid.indexOfGroup(1)}) {
        // The menu really opened (and the answer to it was used up) before it closed.
        QStringList entries;
        runFromMenu(row, "", &entries);
        EXPECT_FALSE(entries.isEmpty());
        EXPECT_EQ(checks(), std::vector<bool>(5, true));
        EXPECT_FALSE(gRulesChanged);
        EXPECT_EQ(rulesChanges, 0);
    }
    EXPECT_TRUE(desktop.calls.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FileListPanelTest, EveryCommandIsOneActionWithTheNumberItsReportsPrint)
{
    EXPECT_EQ(panel.findChildren<QAction*>().size(), qsizetype(kFileListCommandCount));
    for (size_t i = 0; i < kFileListCommandCount; ++i) {
        const FileListCommandRow& row = fileListCommandRow(static_cast<FileListCommand>(i));
        auto* action = panel.findChild<QAction*>(QString::fromLatin1(row.actionName));
        ASSERT_NE(action, nullptr) << row.actionName;
        EXPECT_EQ(action->text().toStdString(), row.caption) << row.actionName;
        EXPECT_EQ(action->data().toInt(), row.reportId) << row.actionName;
    }
    // A grouped list's record row shows every command.
    groupBy(1);
    QStringList entries;
    runFromMenu(grid.indexOfRecord(0), "", &entries);
    EXPECT_EQ(entries, fileListMenuTexts(1, true));
    EXPECT_EQ(entries.size() - entries.count(QStringLiteral("-")), qsizetype(kFileListCommandCount));
}

// A failing command's report names the menu's handler with the entry's
// number, below what the command itself was doing.
TEST_F(FileListPanelTest, AFailingCommandIsReportedWithItsNumber)
{
    FailingDesktop desktop;
    const QString path = QStringLiteral("'") + fileOf(1) + QStringLiteral("'");
    for (FileListCommand command : {FileListCommand::OpenInFileManager, FileListCommand::Execute,
                                    FileListCommand::ShowProperties}) {
        const FileListCommandRow& row = fileListCommandRow(command);
        errors.clear();
        runFromMenu(grid.indexOfRecord(1), row.caption);
        ASSERT_EQ(errors.size(), 1) << row.caption;
        const QString id = QString::number(row.reportId);
        const QString runLine = QStringLiteral("Call Stack: mMain.RunRowCommand(id=%1, rowPath=%2) ").arg(id, path);
        const QString menuLine = QStringLiteral("Call Stack: Form1.CommandBars1_Execute(Control=%1) ").arg(id);
        EXPECT_TRUE(errors[0].contains(runLine)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(menuLine)) << errors[0].toStdString();
    }
    // The panel stays usable: the next command runs.
    errors.clear();
    runFromMenu(grid.indexOfRecord(1), "Uncheck all");
    EXPECT_EQ(checks(), std::vector<bool>(5, false));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FileListPanelTest, ColumnBoxesAndTheGroupingListDriveTheGrid)
{
    const std::pair<const char*, int> boxes[] = {
        {"pathColumnBox", ItemPath},
        {"sizeColumnBox", ItemSize},
        {"typeColumnBox", ItemType},
        {"dateColumnBox", ItemDate},
    };
    panel.applyColumnBoxes();
    for (const auto& [name, item] : boxes) {
        auto* box = panel.findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(view()->isColumnHidden(item)) << name;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_FALSE(view()->isColumnHidden(item)) << name;
    }
    groupBy(2);
    EXPECT_EQ(grid.grouping(), GroupBy::Type);
    EXPECT_EQ(rulesChanges, 0);  // no counter in the pattern
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
