// The failure and conflict report windows: columns, groups, the row path of
// each window, the row popup and double-click, OK, and their placement.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/error.h"
#include "app/settings_store.h"
#include "renaming/widgets/report_window.h"
#include "support/fake_prompts.h"
#include "support/recording_desktop.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::FailingDesktop;
using brindle::test::FakePrompts;
using brindle::test::RecordingDesktop;
using brindle::test::TempDir;

namespace {

// Gives each test its own settings file in a temporary folder and collects error-sink texts in
// errors; both are reset in TearDown. prompts records the prompts the windows raise.
class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        setErrorSink([this](const QString& t) { errors << t; });
    }
    void TearDown() override
    {
        setErrorSink(nullptr);
        resetSettingsStore();
    }
    static QTreeView* fileTree(const ReportWindow& w) { return w.findChild<QTreeView*>(QStringLiteral("fileTree")); }
    // Header captions of the columns the tree shows, left to right; hidden columns are skipped.
    static QStringList shownColumns(const ReportWindow& w)
    {
        QStringList out;
        QAbstractItemModel* m = fileTree(w)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!fileTree(w)->isColumnHidden(c))
                out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The file row `row` of group `group`.
    static QModelIndex fileRow(const ReportWindow& w, int group, int row)
    {
        QAbstractItemModel* m = fileTree(w)->model();
        return m->index(row, 0, m->index(group, 0));
    }
    static void select(ReportWindow& w, const QModelIndex& index)
    {
        // Selects the whole row and drops any earlier selection, as a click would.
        fileTree(w)->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The actions of the row menu, separators included.
    static QList<QAction*> rowMenuActions(const ReportWindow& w)
    {
        auto* menu = w.findChild<QMenu*>(QStringLiteral("rowMenu"));
        // Empty when no child menu named rowMenu exists, so size checks fail without a crash.
        return menu ? menu->actions() : QList<QAction*>();
    }
    // A right click on `at` in the grid as the window system delivers it:
    // press, release, then the context-menu event.
    static void rightClick(QTreeView* tree, const QPoint& at)
    {
        QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
    }

    TempDir dir;
    FakePrompts prompts;
    QStringList errors;
};

// Rows are appended for two folders out of order and appear only after redisplay, grouped by
// folder with a file count, /A/ before /z/, and every group expanded.
TEST_F(ReportWindowTest, FailureReportListsTheFilesByFolder)
{
    FailureReportWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Renaming failure"));
    EXPECT_EQ(w.countCaption(), QStringLiteral("0 files"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("countLabel"))->text(), QStringLiteral("0 files"));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("okButton"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(shownColumns(w), QStringList({QStringLiteral("Source file name"), QStringLiteral(">>"),
                                            QStringLiteral("New file name")}));
    QTreeView* tree = fileTree(w);
    EXPECT_EQ(tree->header()->sectionSize(1), 220);
    EXPECT_EQ(tree->header()->sectionResizeMode(2), QHeaderView::Fixed);
    // Added out of order; no re-display until asked.
    w.appendRow(QStringLiteral("/z/"), QStringLiteral("z1.txt"), QStringLiteral("new1.txt"));
    w.appendRow(QStringLiteral("/A/"), QStringLiteral("a1.txt"), QStringLiteral("new2.txt"));
    w.appendRow(QStringLiteral("/z/"), QStringLiteral("z2.txt"), QStringLiteral("new3.txt"));
    EXPECT_EQ(tree->model()->rowCount(), 0);
    w.redisplay();
    QAbstractItemModel* m = tree->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Path: /A/ (1)"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("Path: /z/ (2)"));
    EXPECT_TRUE(tree->isExpanded(m->index(0, 0)));
    EXPECT_TRUE(tree->isExpanded(m->index(1, 0)));
    // The second file of the /z/ group: source name in column 1, a red Failed marker in column 2,
    // the intended new name in column 3.
    const QModelIndex z2 = fileRow(w, 1, 1);
    EXPECT_EQ(z2.siblingAtColumn(1).data().toString(), QStringLiteral("z2.txt"));
    EXPECT_EQ(z2.siblingAtColumn(2).data().toString(), QStringLiteral("Failed"));
    EXPECT_EQ(z2.siblingAtColumn(2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(z2.siblingAtColumn(3).data().toString(), QStringLiteral("new3.txt"));
    // The file that stayed where it was.
    EXPECT_EQ(w.rowPath(z2), QStringLiteral("/z/z2.txt"));
    EXPECT_EQ(w.rowPath(m->index(1, 0)), QString());  // a group row
    // A collapsed group opens again at once.
    tree->collapse(m->index(1, 0));
    EXPECT_TRUE(tree->isExpanded(m->index(1, 0)));
    // Replacing the rows leaves only the new ones.
    w.setRows({{QString(), QStringLiteral("/b/"), QStringLiteral("b.txt"), QString(), QStringLiteral("c.txt")}});
    EXPECT_EQ(w.recordCount(), 1);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(w.rowPath(fileRow(w, 0, 0)), QStringLiteral("/b/b.txt"));
}

// A row with a reason shows it as the tooltip of each of the three visible columns; a row without
// one has no tooltip data.
TEST_F(ReportWindowTest, AFailuresReasonShowsOverItsRow)
{
    FailureReportWindow w;
    FailureReportRow changed{QString(), QStringLiteral("/a/"), QStringLiteral("a.txt"), QString(),
                             QStringLiteral("b.txt")};
    changed.reason = QStringLiteral("the file changed since it was listed");
    w.setRows({changed, {QString(), QStringLiteral("/a/"), QStringLiteral("c.txt"), QString(), QStringLiteral("d")}});
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(fileRow(w, 0, 0).siblingAtColumn(column).data(Qt::ToolTipRole).toString(), changed.reason);
        EXPECT_FALSE(fileRow(w, 0, 1).siblingAtColumn(column).data(Qt::ToolTipRole).isValid());
    }
    // The reason is no column of its own.
    EXPECT_EQ(fileRow(w, 0, 0).model()->columnCount(fileRow(w, 0, 0).parent()), 4);
}

// rowPath joins the output folder, or the source folder when the output folder is empty, with the
// final numbered name, not the planned name in column 3. Example: source /src/, no output folder,
// final x_{1}.txt gives /src/x_{1}.txt.
TEST_F(ReportWindowTest, ConflictReportOpensTheFileUnderTheNameItGot)
{
    ConflictReportWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Resolved conflicts"));
    EXPECT_EQ(shownColumns(w), QStringList({QStringLiteral("Source file name"), QStringLiteral(">>"),
                                            QStringLiteral("Planned file name"), QStringLiteral(">>"),
                                            QStringLiteral("Final file name")}));
    w.setRows({{QStringLiteral("/src/"), QString(), QStringLiteral("a.txt"), QStringLiteral("x_{1}.txt"),
                QStringLiteral("x.txt")},
               {QStringLiteral("/src/"), QStringLiteral("/out/"), QStringLiteral("b.txt"),
                QStringLiteral("y_{1}.txt"), QStringLiteral("y.txt")}});
    const QModelIndex inPlace = fileRow(w, 0, 0);
    const QModelIndex copied = fileRow(w, 0, 1);
    EXPECT_EQ(inPlace.siblingAtColumn(3).data().toString(), QStringLiteral("x.txt"));
    EXPECT_EQ(inPlace.siblingAtColumn(4).data().toString(), QStringLiteral(">>"));
    // The arrow before the final name is drawn with a blue brush.
    EXPECT_EQ(inPlace.siblingAtColumn(4).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(50, 100, 250));
    EXPECT_EQ(w.rowPath(inPlace), QStringLiteral("/src/x_{1}.txt"));
    EXPECT_EQ(w.rowPath(copied), QStringLiteral("/out/y_{1}.txt"));
    // The first selected row in display order decides.
    fileTree(w)->selectionModel()->select(copied, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fileTree(w)->selectionModel()->select(inPlace, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(w.selectedRowPath(), QStringLiteral("/src/x_{1}.txt"));
}

// Each row command calls the desktop with the selected row's full path, its folder plus the source
// name; nothing is prompted.
TEST_F(ReportWindowTest, RowMenuRunsTheRowCommandsOnTheSelectedFile)
{
    RecordingDesktop desktop;
    const QString file = dir.write(QStringLiteral("kept.txt"));
    FailureReportWindow w;
    w.setRows({{QString(), dir.path() + QLatin1Char('/'), QStringLiteral("kept.txt"), QString(),
                QStringLiteral("new.txt")}});
    const QList<QAction*> actions = rowMenuActions(w);
    ASSERT_EQ(actions.size(), 4);  // three commands and the separator before Properties
    EXPECT_EQ(actions[0]->objectName(), QStringLiteral("openInFileManagerAction"));
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Open in Explorer"));
    EXPECT_EQ(actions[1]->objectName(), QStringLiteral("executeAction"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Execute"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->objectName(), QStringLiteral("showPropertiesAction"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Properties"));

    select(w, fileRow(w, 0, 0));
    // Index 2 is the separator, so only the three commands are triggered.
    for (QAction* a : {actions[0], actions[1], actions[3]})
        a->trigger();
    const QList<RecordingDesktop::Call> expected = {{QStringLiteral("show"), file},
                                                    {QStringLiteral("open"), file},
                                                    {QStringLiteral("properties"), file}};
    EXPECT_EQ(desktop.calls, expected);
    EXPECT_TRUE(prompts.shown.isEmpty());

    // With the group row selected the path is empty: the command explains.
    select(w, fileTree(w)->model()->index(0, 0));
    actions[0]->trigger();
    // With the group row selected no desktop call is made; a Critical prompt explains instead and
    // nothing reaches the error sink.
    EXPECT_EQ(desktop.calls.size(), 3);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(errors.isEmpty());
}

// The call-stack lines of an error text, without their dashes, one per line.
QString callStack(const QString& text)
{
    // Keeps only the lines that start with the Call Stack prefix, then drops the prefix and
    // surrounding spaces, so whole stacks can be compared as one text.
    QStringList out;
    const QString prefix = QStringLiteral("  Call Stack: ");
    for (QString line : text.split(QStringLiteral("\r\n"))) {
        if (!line.startsWith(prefix))
            continue;
        // Trailing dashes pad the line; they are stripped before the trim.
        while (line.endsWith(QLatin1Char('-')))
            line.chop(1);
        out << line.mid(prefix.size()).trimmed();
    }
    return out.join(QLatin1Char('\n'));
}

// With a failing desktop, each command's error reaches the sink. Its stack lists the desktop call
// with the quoted path, then the row command and the conflict window's menu handler, both carrying
// the command's menu id.
TEST_F(ReportWindowTest, AFailingRowCommandIsReportedWithItsMenuId)
{
    FailingDesktop desktop;
    const QString file = dir.write(QStringLiteral("kept.txt"));
    ConflictReportWindow w;
    // The path used is the source folder plus the final name kept.txt, the file written above.
    w.setRows({{dir.path() + QLatin1Char('/'), QString(), QStringLiteral("a.txt"), QStringLiteral("kept.txt"),
                QStringLiteral("b.txt")}});
    select(w, fileRow(w, 0, 0));
    const QList<QAction*> actions = rowMenuActions(w);
    ASSERT_EQ(actions.size(), 4);
    for (QAction* a : {actions[0], actions[1], actions[3]})
        a->trigger();
    const QString p = QStringLiteral("'") + file + QStringLiteral("'");
    ASSERT_EQ(errors.size(), 3);
    EXPECT_EQ(callStack(errors[0]).toStdString(),
              QStringLiteral("mMain.OpenInExplorerList(pPath=%1)\n"
                             "mMain.RunRowCommand(id=106, rowPath=%1)\n"
                             "FileConflictReport.CommandBars1_Execute(Control=106)")
                  .arg(p)
                  .toStdString());
    EXPECT_EQ(callStack(errors[1]).toStdString(),
              QStringLiteral("mMain.ExecuteFile(pPath=%1)\n"
                             "mMain.RunRowCommand(id=107, rowPath=%1)\n"
                             "FileConflictReport.CommandBars1_Execute(Control=107)")
                  .arg(p)
                  .toStdString());
    EXPECT_EQ(callStack(errors[2]).toStdString(),
              QStringLiteral("mFileProperties.ShowFileProperties(aFile=%1)\n"
                             "mMain.RunRowCommand(id=108, rowPath=%1)\n"
                             "FileConflictReport.CommandBars1_Execute(Control=108)")
                  .arg(p)
                  .toStdString());
    // The window stays usable: the next command runs.
    errors.clear();
    // After the failures, Properties on the same window is recorded by this new recording desktop
    // and raises no error.
    RecordingDesktop recording;
    actions[3]->trigger();
    EXPECT_EQ(recording.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("properties"), file}}));
    EXPECT_TRUE(errors.isEmpty());
}

// A double-click on a group row does nothing; on a file row it shows the file. The single click
// before it selects the row.
TEST_F(ReportWindowTest, DoubleClickShowsTheFileButNotForAGroupRow)
{
    RecordingDesktop desktop;
    const QString file = dir.write(QStringLiteral("sub/kept.txt"));
    FailureReportWindow w;
    w.setRows({{QString(), dir.path() + QStringLiteral("/sub/"), QStringLiteral("kept.txt"), QString(),
                QStringLiteral("x")}});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTreeView* grid = fileTree(w);
    const QModelIndex group = grid->model()->index(0, 0);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(group).center());
    EXPECT_TRUE(desktop.calls.isEmpty());
    const QModelIndex row = fileRow(w, 0, 0).siblingAtColumn(1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0], (RecordingDesktop::Call{QStringLiteral("show"), file}));
    // A right click on the group row opens no menu.
    bool menuShown = false;
    // Runs once the event loop turns after the right click; any popup open then means a menu was
    // shown, and closing it keeps the test from blocking.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    rightClick(grid, grid->visualRect(group).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // OK only hides; the rows stay.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(w.recordCount(), 1);
}

// A right click on the second file row opens the menu for that row; picking Properties must pass
// b.txt's path, not the first row's.
TEST_F(ReportWindowTest, RightClickOnAFileRowOffersTheRowCommandsForThatRow)
{
    RecordingDesktop desktop;
    dir.write(QStringLiteral("a.txt"));
    const QString second = dir.write(QStringLiteral("b.txt"));
    FailureReportWindow w;
    w.setRows({{QString(), dir.path() + QLatin1Char('/'), QStringLiteral("a.txt"), QString(), QStringLiteral("x")},
               {QString(), dir.path() + QLatin1Char('/'), QStringLiteral("b.txt"), QString(), QStringLiteral("y")}});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTreeView* grid = fileTree(w);

    // The user right-clicks the second file and picks "Properties".
    QStringList captions;
    // The checks follow rightClick directly, so the menu must run a loop of its own, during which
    // this zero-delay timer reads its captions, triggers Properties and closes it.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                captions << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Properties"))
                a->trigger();
        menu->close();
    });
    rightClick(grid, grid->visualRect(fileRow(w, 0, 1).siblingAtColumn(1)).center());

    EXPECT_EQ(captions, QStringList({QStringLiteral("Open in Explorer"), QStringLiteral("Execute"),
                                     QStringLiteral("Properties")}));
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("properties"), second}}));
    EXPECT_TRUE(errors.isEmpty());
}

// Windows are created hidden, parented to owner, and sized from stored values; a second create
// keeps the windows it finds, and destroy stores size and state for both.
TEST_F(ReportWindowTest, LoadedHiddenAtTheirStoredPlaceAndStoredWhenUnloaded)
{
    settingsStore().write(QStringLiteral("Windows\\FileConflictReport"), QStringLiteral("MainWidth"),
                          QStringLiteral("6000"));
    settingsStore().write(QStringLiteral("Windows\\FileConflictReport"), QStringLiteral("MainHeight"),
                          QStringLiteral("4500"));
    QWidget owner;
    createReportWindows(&owner);
    ASSERT_TRUE(gFailureReportWindow);
    ASSERT_TRUE(gConflictReportWindow);
    EXPECT_TRUE(gFailureReportWindow->isHidden());
    EXPECT_TRUE(gConflictReportWindow->isHidden());
    EXPECT_EQ(gFailureReportWindow->parentWidget(), &owner);
    // Stored sizes count 1440 units per inch. At 96 logical DPI, tpp is 15, so 6000 gives a width
    // of 400 pixels, checked to within one pixel.
    const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    EXPECT_NEAR(gConflictReportWindow->width() * tpp, 6000, tpp);
    // A second call keeps the windows it finds.
    QPointer<FailureReportWindow> first = gFailureReportWindow.data();
    createReportWindows(&owner);
    EXPECT_EQ(gFailureReportWindow, first);

    // Destroying clears both global pointers and writes MainWidth and WindowState into each
    // window's section.
    destroyReportWindows();
    EXPECT_FALSE(gFailureReportWindow);
    EXPECT_FALSE(gConflictReportWindow);
    for (const char* section : {"Windows\\FileErrorReport", "Windows\\FileConflictReport"}) {
        const QStringList keys = settingsStore().keys(QString::fromLatin1(section));
        EXPECT_TRUE(keys.contains(QStringLiteral("MainWidth"))) << section;
        EXPECT_TRUE(keys.contains(QStringLiteral("WindowState"))) << section;
    }
    EXPECT_TRUE(errors.isEmpty());
}

// showRunReport fills the failure window from session.failures and shows it through modalShower
// with the given caption, leaving the conflict window empty.
TEST_F(ReportWindowTest, ShowRunReportFillsTheWindowAndShowsIt)
{
    QWidget owner;
    RunSession session;
    session.failures = {{QString(), QStringLiteral("/a/"), QStringLiteral("a.txt"), QString(), QStringLiteral("b")}};
    QStringList shown;
    auto saved = ReportWindow::modalShower();
    // The shower is replaced by a recorder of the caption, and the saved one is put back right
    // after the call.
    ReportWindow::modalShower() = [&](ReportWindow& w) { shown << w.countCaption(); };
    showRunReport(ReportKind::Failures, QStringLiteral("Number of files failed to rename: 1"), session, &owner);
    ReportWindow::modalShower() = saved;
    EXPECT_EQ(shown, QStringList({QStringLiteral("Number of files failed to rename: 1")}));
    ASSERT_TRUE(gFailureReportWindow);
    EXPECT_EQ(gFailureReportWindow->recordCount(), 1);
    EXPECT_EQ(gConflictReportWindow->recordCount(), 0);
    destroyReportWindows();
}

}  // namespace
