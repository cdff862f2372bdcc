// The action buttons of the main window driven as a user would: a real temp
// folder through load, preview, rename and undo, the report windows after a
// run, and closing the window while a command runs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QRegularExpression>
#include <QTreeView>

#include <limits>

#include "filelist/file_grid.h"
#include "main_window_fixture.h"
#include "renaming/widgets/report_window.h"
#include "rules/widgets/pattern_editor.h"
#include "support/recording_desktop.h"

namespace brindle::test {
namespace {

PatternItem textItem(const QString& text) { return newPatternItem(kItemText, text); }
PatternItem item(int32_t type) { return newPatternItem(type, QString()); }

class MainWindowCommands : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        savedShower = ReportWindow::modalShower();
        ReportWindow::modalShower() = [this](ReportWindow& r) {
            shownReports << r.windowTitle();
            EXPECT_TRUE(r.isHidden());  // shown only by the run, hidden again by OK
        };
        w->askSystemFolders = [this](const QString& folders) {
            askedFolders << folders;
            return allowSystemFolders;
        };
    }
    void TearDown() override
    {
        ReportWindow::modalShower() = savedShower;
        MainWindowTest::TearDown();
    }

    // The window on screen with the source folder typed in and a pattern.
    void open(const Pattern& pattern)
    {
        w->Form_Load();
        w->patternEditor()->pattern() = pattern;
        w->show();
        w->fdSourceFolder->setText(files.path());
    }
    void click(QPushButton* b)
    {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    FileGrid& grid() { return *w->fileGrid; }
    // What the grid shows for a record.
    QString shown(int rec, int item) { return grid().data(grid().indexOfRecord(rec, item)).toString(); }
    int recordNamed(const QString& name)
    {
        for (int i = 0; i < grid().recordCount(); ++i)
            if (grid().record(i).sourceName == name)
                return i;
        return -1;
    }

    TempDir files;
    QStringList shownReports;
    QStringList askedFolders;
    bool allowSystemFolders = true;
    std::function<void(ReportWindow&)> savedShower;
};

TEST_F(MainWindowCommands, LoadPreviewRenameUndoThroughTheButtons)
{
    files.write(QStringLiteral("a.txt"), "A");
    files.write(QStringLiteral("b.jpg"), "B");
    files.write(QStringLiteral("sub/c.txt"), "C");
    open({textItem(QStringLiteral("new_")), item(kItemSourceName), textItem(QStringLiteral(".")),
          item(kItemExtension)});
    w->chSubfolders->setChecked(true);
    EXPECT_FALSE(w->bnPreview->isEnabled());

    // Prepare file list.
    click(w->bnLoadFileList);
    EXPECT_EQ(w->fdSourceFolder->text(), files.path() + QLatin1Char('/'));
    ASSERT_EQ(grid().recordCount(), 3);
    EXPECT_EQ(w->StatusBarPane0->text(), QStringLiteral("Total 3 files"));
    EXPECT_TRUE(w->bnPreview->isEnabled());
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_TRUE(askedFolders.isEmpty());  // no system folder here

    // Preview: every checked row shows its new name, waiting.
    click(w->bnPreview);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(i, ItemNewName), QStringLiteral("new_") + grid().record(i).sourceName);
        EXPECT_EQ(shown(i, ItemStatus), QStringLiteral(">>"));
    }
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(w->runSession.processedFlags, std::vector<int32_t>(3, 0));
    EXPECT_TRUE(w->bnRename->isEnabled());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.jpg"),
                                          QStringLiteral("sub/c.txt")}));  // a preview touches nothing

    // Rename.
    click(w->bnRename);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("new_a.txt"), QStringLiteral("new_b.jpg"),
                                          QStringLiteral("sub/new_c.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("sub/new_c.txt")), QByteArray("C"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown(i, ItemStatus), QStringLiteral("Done"));
    EXPECT_EQ(w->ProgressBarPane1->value(), 3);
    EXPECT_TRUE(w->bnUndo->isEnabled());
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(shownReports.isEmpty());  // nothing failed, nothing was numbered

    // Undo.
    click(w->bnUndo);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.jpg"),
                                          QStringLiteral("sub/c.txt")}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(i, ItemStatus), QStringLiteral(">>"));
        EXPECT_EQ(shown(i, ItemNewName), QStringLiteral("new_") + grid().record(i).sourceName);
    }
    EXPECT_EQ(w->ProgressBarPane1->value(), 0);
    EXPECT_FALSE(w->bnUndo->isEnabled());
    EXPECT_TRUE(w->bnRename->isEnabled());  // the preview still holds
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowCommands, RenameTakesTheDestinationFromTheOutputFolderPage)
{
    files.write(QStringLiteral("src/a.txt"), "A");
    files.write(QStringLiteral("src/deep/b.txt"), "B");
    open({textItem(QStringLiteral("c_")), item(kItemSourceName), textItem(QStringLiteral(".")),
          item(kItemExtension)});
    w->fdSourceFolder->setText(files.file(QStringLiteral("src")));
    w->chSubfolders->setChecked(true);
    click(w->bnLoadFileList);
    click(w->bnPreview);
    // "Copy to" without an output folder: told, nothing done, Rename still usable.
    w->cmbDestination->setCurrentIndex(1);
    click(w->bnRename);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Please select output folder"));
    EXPECT_TRUE(w->bnRename->isEnabled());
    // Copy into the output folder, recreating the subfolders there.
    w->fdDestination->setText(files.file(QStringLiteral("out")));
    w->chDestinationSubfolders->setChecked(true);
    click(w->bnRename);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("out/c_a.txt"), QStringLiteral("out/deep/c_b.txt"),
                                          QStringLiteral("src/a.txt"), QStringLiteral("src/deep/b.txt")}));
    // Undo deletes the copies only.
    click(w->bnUndo);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("src/a.txt"), QStringLiteral("src/deep/b.txt")}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowCommands, ACheckBoxClickMakesThePreviewStale)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("b.txt"));
    open({item(kItemSourceName), textItem(QStringLiteral("_x."))});
    click(w->bnLoadFileList);
    click(w->bnPreview);
    ASSERT_TRUE(w->bnRename->isEnabled());
    grid().setData(grid().indexOfRecord(recordNamed(QStringLiteral("a.txt")), ItemCheck), Qt::Unchecked,
                   Qt::CheckStateRole);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(w->bnRename->isEnabled());
    click(w->bnPreview);
    click(w->bnRename);
    // Only the checked file was renamed.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b_x")}));
}

TEST_F(MainWindowCommands, ADeclinedSystemFolderWarningKeepsTheListAndTheMode)
{
    files.write(QStringLiteral("a.txt"));
    open({item(kItemSourceName)});
    click(w->bnLoadFileList);
    ASSERT_EQ(grid().recordCount(), 1);
    allowSystemFolders = false;
    w->fdSourceFolder->setText(QStringLiteral("/etc"));
    click(w->bnLoadFileList);
    ASSERT_EQ(askedFolders.size(), 1);
    EXPECT_TRUE(askedFolders[0].contains(QStringLiteral("/etc"))) << askedFolders[0].toStdString();
    EXPECT_EQ(grid().recordCount(), 1);
    EXPECT_EQ(grid().record(0).sourceName, QStringLiteral("a.txt"));
    // Still mode 1, as typing the folder left it; never busy.
    EXPECT_TRUE(w->bnLoadFileList->isEnabled());
    EXPECT_FALSE(w->bnPreview->isEnabled());
    EXPECT_FALSE(w->bnCancel->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowCommands, AnInvalidMaskIsReportedBeforeAnythingChanges)
{
    files.write(QStringLiteral("a.txt"));
    open({item(kItemSourceName)});
    click(w->bnLoadFileList);
    click(w->bnPreview);
    ASSERT_TRUE(w->bnRename->isEnabled());
    w->fdIncludeMask->setText(QStringLiteral("[z-a]"));
    click(w->bnLoadFileList);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnLoadFileList_Click")));
    EXPECT_EQ(grid().recordCount(), 1);
    EXPECT_EQ(shown(0, ItemNewName), QStringLiteral("a"));
    EXPECT_TRUE(w->bnRename->isEnabled());  // the window was never made busy
    EXPECT_FALSE(w->isBusy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowCommands, TheBrowseButtonFillsTheSourceFolder)
{
    RecordingDesktop desktop;
    open({item(kItemSourceName)});
    w->fdSourceFolder->setText(QStringLiteral("/start"));
    gBrowseTarget = 1;
    desktop.browseAnswer = files.path();
    click(w->Command2);
    EXPECT_EQ(gBrowseTarget, 0);
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0], (RecordingDesktop::Call{QStringLiteral("browse"), QStringLiteral("/start")}));
    EXPECT_EQ(w->fdSourceFolder->text(), files.path() + QLatin1Char('/'));
    EXPECT_TRUE(w->bnLoadFileList->isEnabled());
    // A cancelled browse changes nothing.
    desktop.browseAnswer.clear();
    click(w->Command2);
    EXPECT_EQ(w->fdSourceFolder->text(), files.path() + QLatin1Char('/'));
}

TEST_F(MainWindowCommands, AnErrorInThePreviewLeavesTheListReadyMode)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("b.txt"));
    PatternItem counter = item(kItemCounter);
    counter.counterStart = std::numeric_limits<int32_t>::max();  // the second row overflows it
    open({item(kItemSourceName), counter});
    click(w->bnLoadFileList);
    click(w->bnPreview);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnPreview_Click")));
    EXPECT_FALSE(w->isBusy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->bnPreview->isEnabled());
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_FALSE(w->bnCancel->isEnabled());
    EXPECT_TRUE(w->TabControl2->isEnabled());
}

TEST_F(MainWindowCommands, AnErrorInTheRunIsReportedOverAUsableWindowInTheStoppedMode)
{
    for (int i = 0; i < 4; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i));
    open({textItem(QStringLiteral("n_")), item(kItemSourceName)});
    click(w->bnLoadFileList);
    click(w->bnPreview);
    int pumps = 0;
    w->eventPump = [&] {
        if (++pumps == 3)
            raiseError(kErrInvalidCall, QStringLiteral("boom"));
    };
    bool usableWhileReported = false;
    setErrorSink([&](const QString& text) {
        errors << text;
        usableWhileReported = QGuiApplication::overrideCursor() == nullptr && !w->bnCancel->isEnabled() &&
                              w->bnRename->isEnabled();
    });
    click(w->bnRename);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.RunRename")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnRename_Click")));
    EXPECT_TRUE(usableWhileReported);
    // The stopped run's mode: Rename carries on, Undo takes back what was done.
    EXPECT_TRUE(w->bnLoadFileList->isEnabled());
    EXPECT_FALSE(w->bnPreview->isEnabled());
    EXPECT_TRUE(w->bnRename->isEnabled());
    EXPECT_TRUE(w->bnUndo->isEnabled());
    EXPECT_FALSE(w->bnCancel->isEnabled());
    EXPECT_FALSE(w->isBusy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(shownReports.isEmpty());  // a stopped run shows no report
    // Two rows were renamed before the error; no file was lost.
    EXPECT_EQ(files.files().size(), 4);
    EXPECT_EQ(files.files().filter(QRegularExpression(QStringLiteral("^n_"))).size(), 2);
}

// A pattern that gives "a.txt" and "a.md" the same name (a numbered one for the
// second) and "abcdefgh.txt" a name longer than a file name may be.
Pattern collidingPattern() { return {item(kItemSourceName), textItem(QString(250, QLatin1Char('x')))}; }

TEST_F(MainWindowCommands, FailuresAndConflictsFillTheReportWindowsFailuresFirst)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("a.md"));
    files.write(QStringLiteral("abcdefgh.txt"));
    createReportWindows(w.get());
    open(collidingPattern());
    click(w->bnLoadFileList);
    click(w->bnPreview);
    click(w->bnRename);
    EXPECT_EQ(shownReports, QStringList({QStringLiteral("Renaming failure"), QStringLiteral("Resolved conflicts")}));

    const int failed = recordNamed(QStringLiteral("abcdefgh.txt"));
    EXPECT_EQ(shown(failed, ItemStatus), QStringLiteral("Failed"));
    ASSERT_TRUE(gFailureReportWindow);
    EXPECT_EQ(gFailureReportWindow->recordCount(), 1);
    EXPECT_EQ(gFailureReportWindow->countCaption(), QStringLiteral("Number of files failed to rename: 1"));
    QAbstractItemModel* m = gFailureReportWindow->findChild<QTreeView*>(QStringLiteral("fileTree"))->model();
    ASSERT_EQ(m->rowCount(), 1);  // one folder
    const QModelIndex row = m->index(0, 0, m->index(0, 0));
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), QStringLiteral("abcdefgh.txt"));
    EXPECT_EQ(row.siblingAtColumn(2).data().toString(), QStringLiteral("Failed"));
    EXPECT_EQ(row.siblingAtColumn(3).data().toString(), QStringLiteral("abcdefgh") + QString(250, QLatin1Char('x')));
    EXPECT_EQ(gFailureReportWindow->rowPath(row), files.file(QStringLiteral("abcdefgh.txt")));

    ASSERT_TRUE(gConflictReportWindow);
    EXPECT_EQ(gConflictReportWindow->recordCount(), 1);
    EXPECT_EQ(gConflictReportWindow->countCaption(), QStringLiteral("Number of resolved conflicts: 1"));
    QAbstractItemModel* c = gConflictReportWindow->findChild<QTreeView*>(QStringLiteral("fileTree"))->model();
    const QModelIndex numbered = c->index(0, 0, c->index(0, 0));
    const QString finalName = numbered.siblingAtColumn(5).data().toString();
    EXPECT_EQ(finalName, QStringLiteral("a") + QString(250, QLatin1Char('x')) + QStringLiteral("_{1}"));
    EXPECT_TRUE(files.exists(finalName));
    EXPECT_EQ(gConflictReportWindow->rowPath(numbered), files.file(finalName));
    EXPECT_TRUE(files.exists(QStringLiteral("abcdefgh.txt")));  // the failed file stayed as it was

    // Undo empties both windows: they hold only the rows of the last command.
    click(w->bnUndo);
    EXPECT_EQ(gFailureReportWindow->recordCount(), 0);
    EXPECT_EQ(gConflictReportWindow->recordCount(), 0);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.md"), QStringLiteral("a.txt"),
                                          QStringLiteral("abcdefgh.txt")}));
    EXPECT_EQ(shownReports.size(), 2);  // undo shows no report window
}

TEST_F(MainWindowCommands, ARunWithoutFailuresShowsOnlyTheConflicts)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("a.md"));
    open(collidingPattern());
    click(w->bnLoadFileList);
    click(w->bnPreview);
    click(w->bnRename);
    // Loaded on demand when start-up did not.
    EXPECT_EQ(shownReports, QStringList({QStringLiteral("Resolved conflicts")}));
    ASSERT_TRUE(gFailureReportWindow);
    EXPECT_EQ(gFailureReportWindow->recordCount(), 0);
}

TEST_F(MainWindowCommands, ClosingDuringARenameCancelsItAndClosesAfterwards)
{
    for (int i = 0; i < 20; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    auto* win = new MainWindow;
    win->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MainWindow> alive(win);
    QStringList log;
    win->hooks.saveSettings = [&](MainWindow&) { log << QStringLiteral("unload"); };
    win->Form_Load();
    win->patternEditor()->pattern() = {textItem(QStringLiteral("n_")), item(kItemSourceName), textItem(QStringLiteral(".")),
                      item(kItemExtension)};
    win->show();
    win->fdSourceFolder->setText(files.path());
    QTest::mouseClick(win->bnLoadFileList, Qt::LeftButton);
    QTest::mouseClick(win->bnPreview, Qt::LeftButton);
    ASSERT_TRUE(win->bnRename->isEnabled());

    int pumps = 0;
    win->eventPump = [&] {
        // The user presses the close box while the run lets events through.
        if (++pumps == 3)
            win->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(alive);  // nothing is torn down under the loop
        if (alive)
            log << QStringLiteral("pump");
    };
    QTest::mouseClick(win->bnRename, Qt::LeftButton);

    ASSERT_TRUE(alive);
    EXPECT_FALSE(log.contains(QStringLiteral("unload")));
    EXPECT_FALSE(gCancel);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Process is not completed.\r\nSome of the files have been renamed."));
    // The run stopped at the close: two files renamed, none lost.
    const QStringList now = files.files();
    EXPECT_EQ(now.size(), 20);
    EXPECT_EQ(now.filter(QRegularExpression(QStringLiteral("^n_"))).size(), 2);
    EXPECT_FALSE(win->isBusy());

    // Back in the event loop, the window closes.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(log.count(QStringLiteral("unload")), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowCommands, ClosingDuringAPreviewCancelsItBeforeTheWindowGoes)
{
    for (int i = 0; i < 10; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i));
    open({textItem(QStringLiteral("n_")), item(kItemSourceName)});
    click(w->bnLoadFileList);
    int pumps = 0;
    w->eventPump = [&] {
        if (++pumps == 4)
            w->close();
        QCoreApplication::processEvents();
    };
    click(w->bnPreview);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->bnRename->isEnabled());  // a cancelled preview is no preview
    EXPECT_FALSE(gCancel);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace brindle::test
