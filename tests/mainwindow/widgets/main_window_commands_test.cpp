// The action buttons of the main window driven as a user would: a real temp
// folder through load, preview, rename and undo, the report windows after a
// run, and closing the window while a command runs.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QRegularExpression>
#include <QTreeView>

#include <cstdio>
#include <limits>

#include "filelist/file_grid.h"
#include "naming/name_compose.h"
#include "main_window_fixture.h"
#include "renaming/widgets/report_window.h"
#include "naming/widgets/pattern_editor.h"
#include "support/recording_desktop.h"

namespace brindle::test {
namespace {

PatternItem textItem(const QString& text) { return newPatternItem(PatternItemType::Text, text); }
PatternItem item(PatternItemType type) { return newPatternItem(type, QString()); }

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
        w->setUp();
        w->patternEditor()->pattern() = pattern;
        w->show();
        sourceFolderEdit()->setText(files.path());
    }
    void click(QPushButton* b)
    {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    FileGrid& grid() { return *w->fileGrid(); }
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
    open({textItem(QStringLiteral("new_")), item(PatternItemType::SourceName), textItem(QStringLiteral(".")),
          item(PatternItemType::Extension)});
    includeSubfoldersBox()->setChecked(true);
    EXPECT_FALSE(previewButton()->isEnabled());

    // Prepare file list.
    click(loadButton());
    EXPECT_EQ(sourceFolderEdit()->text(), files.path() + QLatin1Char('/'));
    ASSERT_EQ(grid().recordCount(), 3);
    EXPECT_EQ(fileCountLabel()->text(), QStringLiteral("Total 3 files"));
    EXPECT_TRUE(previewButton()->isEnabled());
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_TRUE(askedFolders.isEmpty());  // no system folder here

    // Preview: every checked row shows its new name, waiting.
    click(previewButton());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(i, ItemNewName), QStringLiteral("new_") + grid().record(i).sourceName);
        EXPECT_EQ(shown(i, ItemStatus), QStringLiteral(">>"));
    }
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(w->runSession().processedFlags, std::vector<bool>(3, false));
    EXPECT_TRUE(renameButton()->isEnabled());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.jpg"),
                                          QStringLiteral("sub/c.txt")}));  // a preview touches nothing

    // Rename.
    click(renameButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("new_a.txt"), QStringLiteral("new_b.jpg"),
                                          QStringLiteral("sub/new_c.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("sub/new_c.txt")), QByteArray("C"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown(i, ItemStatus), QStringLiteral("Done"));
    EXPECT_EQ(progressBar()->value(), 3);
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(shownReports.isEmpty());  // nothing failed, nothing was numbered

    // Undo.
    click(undoButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.jpg"),
                                          QStringLiteral("sub/c.txt")}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(i, ItemStatus), QStringLiteral(">>"));
        EXPECT_EQ(shown(i, ItemNewName), QStringLiteral("new_") + grid().record(i).sourceName);
    }
    EXPECT_EQ(progressBar()->value(), 0);
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_TRUE(renameButton()->isEnabled());  // the preview still holds
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// An undo that finished but left a row to retry (its former name taken by a
// file from elsewhere) shows the status bar of a finished undo, not the
// undo's progress, while Undo stays open for the retry.
TEST_F(MainWindowCommands, AnUndoThatLeftARowShowsItFinishedAndKeepsUndoOpen)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        files.write(QString::fromLatin1(name), name);
    open({textItem(QStringLiteral("new_")), item(PatternItemType::SourceName), textItem(QStringLiteral(".")),
          item(PatternItemType::Extension)});
    click(loadButton());
    click(previewButton());
    click(renameButton());
    ASSERT_EQ(files.files(),
              QStringList({QStringLiteral("new_a.txt"), QStringLiteral("new_b.txt"), QStringLiteral("new_c.txt")}));
    const auto expectFinished = [this](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(operationLabel()->text(), QString());
        EXPECT_TRUE(progressBar()->isHidden());
        EXPECT_EQ(progressBar()->value(), 0);
        EXPECT_TRUE(w->statusPanes()->isStretched(fileCountLabel()));
        EXPECT_EQ(fileCountLabel()->text(), QStringLiteral("Total 3 files"));
        EXPECT_FALSE(cancelButton()->isEnabled());
        EXPECT_FALSE(w->isBusy());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    };

    files.write(QStringLiteral("b.txt"), "theirs");
    click(undoButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                                          QStringLiteral("new_b.txt")}));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Undo failed for 1 file(s)"));
    expectFinished("the undo that left a row");
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_TRUE(loadButton()->isEnabled());

    // The name is free again: the second Undo brings it back.
    ASSERT_TRUE(QFile::remove(files.file(QStringLiteral("b.txt"))));
    click(undoButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("b.txt")), QByteArray("b.txt"));
    EXPECT_EQ(prompts.shown.size(), 1);
    expectFinished("the second undo");
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowCommands, RenameTakesTheDestinationFromTheOutputFolderPage)
{
    files.write(QStringLiteral("src/a.txt"), "A");
    files.write(QStringLiteral("src/deep/b.txt"), "B");
    open({textItem(QStringLiteral("c_")), item(PatternItemType::SourceName), textItem(QStringLiteral(".")),
          item(PatternItemType::Extension)});
    sourceFolderEdit()->setText(files.file(QStringLiteral("src")));
    includeSubfoldersBox()->setChecked(true);
    click(loadButton());
    click(previewButton());
    // "Copy to" without an output folder: told, nothing done, Rename still usable.
    destinationList()->setCurrentIndex(1);
    click(renameButton());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Please select output folder"));
    EXPECT_TRUE(renameButton()->isEnabled());
    // Copy into the output folder, recreating the subfolders there.
    outputFolderEdit()->setText(files.file(QStringLiteral("out")));
    control<QCheckBox>("createSubfoldersBox")->setChecked(true);
    click(renameButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("out/c_a.txt"), QStringLiteral("out/deep/c_b.txt"),
                                          QStringLiteral("src/a.txt"), QStringLiteral("src/deep/b.txt")}));
    // Undo deletes the copies only.
    click(undoButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("src/a.txt"), QStringLiteral("src/deep/b.txt")}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowCommands, ACheckBoxClickMakesThePreviewStale)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("b.txt"));
    open({item(PatternItemType::SourceName), textItem(QStringLiteral("_x."))});
    click(loadButton());
    click(previewButton());
    ASSERT_TRUE(renameButton()->isEnabled());
    grid().setData(grid().indexOfRecord(recordNamed(QStringLiteral("a.txt")), ItemCheck), Qt::Unchecked,
                   Qt::CheckStateRole);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(renameButton()->isEnabled());
    click(previewButton());
    click(renameButton());
    // Only the checked file was renamed.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b_x")}));
}

TEST_F(MainWindowCommands, ADeclinedSystemFolderWarningKeepsTheListAndTheMode)
{
    files.write(QStringLiteral("a.txt"));
    open({item(PatternItemType::SourceName)});
    click(loadButton());
    ASSERT_EQ(grid().recordCount(), 1);
    allowSystemFolders = false;
    sourceFolderEdit()->setText(QStringLiteral("/etc"));
    click(loadButton());
    ASSERT_EQ(askedFolders.size(), 1);
    EXPECT_TRUE(askedFolders[0].contains(QStringLiteral("/etc"))) << askedFolders[0].toStdString();
    EXPECT_EQ(grid().recordCount(), 1);
    EXPECT_EQ(grid().record(0).sourceName, QStringLiteral("a.txt"));
    // Still SourceFolderSet, as typing the folder left it; never busy.
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowCommands, TheBrowseButtonFillsTheSourceFolder)
{
    RecordingDesktop desktop;
    open({item(PatternItemType::SourceName)});
    sourceFolderEdit()->setText(QStringLiteral("/start"));
    outputFolderEdit()->setText(QStringLiteral("/elsewhere"));
    desktop.browseAnswer = files.path();
    click(control<QPushButton>("browseSourceButton"));
    // The dialog starts at the source folder, not at the output folder.
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0], (RecordingDesktop::Call{QStringLiteral("browse"), QStringLiteral("/start")}));
    EXPECT_EQ(sourceFolderEdit()->text(), files.path() + QLatin1Char('/'));
    EXPECT_TRUE(loadButton()->isEnabled());
    // A cancelled browse changes nothing.
    desktop.browseAnswer.clear();
    click(control<QPushButton>("browseSourceButton"));
    EXPECT_EQ(sourceFolderEdit()->text(), files.path() + QLatin1Char('/'));
}

TEST_F(MainWindowCommands, AnErrorInThePreviewLeavesTheListReadyMode)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("b.txt"));
    PatternItem counter = item(PatternItemType::Counter);
    counter.counterStart = std::numeric_limits<int32_t>::max();  // the second row overflows it
    open({item(PatternItemType::SourceName), counter});
    click(loadButton());
    click(previewButton());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnPreview_Click")));
    EXPECT_FALSE(w->isBusy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(previewButton()->isEnabled());
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_TRUE(w->folderPages()->isEnabled());
}

TEST_F(MainWindowCommands, AnErrorInTheRunIsReportedOverAUsableWindowInTheStoppedMode)
{
    for (int i = 0; i < 4; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i));
    open({textItem(QStringLiteral("n_")), item(PatternItemType::SourceName)});
    click(loadButton());
    click(previewButton());
    int pumps = 0;
    w->eventPump = [&] {
        if (++pumps == 3)
            raiseError(kErrInvalidCall, QStringLiteral("boom"));
    };
    bool usableWhileReported = false;
    setErrorSink([&](const QString& text) {
        errors << text;
        usableWhileReported = QGuiApplication::overrideCursor() == nullptr && !cancelButton()->isEnabled() &&
                              renameButton()->isEnabled();
    });
    click(renameButton());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.RunRename")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnRename_Click")));
    EXPECT_TRUE(usableWhileReported);
    // The stopped run's mode: Rename carries on, Undo takes back what was done.
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
    EXPECT_TRUE(renameButton()->isEnabled());
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_FALSE(w->isBusy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(shownReports.isEmpty());  // a stopped run shows no report
    // Two rows were renamed before the error; no file was lost.
    EXPECT_EQ(files.files().size(), 4);
    EXPECT_EQ(files.files().filter(QRegularExpression(QStringLiteral("^n_"))).size(), 2);
}

// The report of an error in a run, as the handlers from the pump up to the
// button's own write it, after the window has taken back its stopped mode.
TEST_F(MainWindowCommands, AnErrorInTheRunGivesTheWholeReport)
{
    const ErrorHeaderFacts savedFacts = errorHeaderFacts();
    errorHeaderFacts().now = [] { return QDateTime(QDate(2016, 5, 9), QTime(14, 3, 7)); };
    errorHeaderFacts().computerName = [] { return QStringLiteral("TESTPC"); };
    errorHeaderFacts().appName = QStringLiteral("Brindle");
    for (int i = 0; i < 4; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i));
    open({textItem(QStringLiteral("n_")), item(PatternItemType::SourceName)});
    click(loadButton());
    click(previewButton());
    int pumps = 0;
    w->eventPump = [&] {
        if (++pumps == 3)
            raiseError(kErrInvalidCall, QStringLiteral("boom"), QString(), 9);
    };
    click(renameButton());
    errorHeaderFacts() = savedFacts;
    ASSERT_EQ(errors.size(), 1);
    const QString expected = QStringLiteral(
        "boom \r\n"
        "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
        "  Method: Form1.RunRename \r\n"
        "  Number: 5 = &H5 = OBJECT_ERROR_BASE(&H80040000) + 2147221509 = ERRMAP_APP_FIRST + 2147216311 \r\n"
        "  Source: Brindle \r\n"
        "  Description: boom\r\n"
        "  Call Stack: Form1.RunRename()  at Line 9 ---------------------------------------------------------\r\n"
        "  Call Stack: Form1.fRename() ----------------------------------------------------------------------\r\n"
        "  Call Stack: Form1.bnRename_Click() ---------------------------------------------------------------\r\n");
    EXPECT_EQ(errors[0], expected);
}

// A pattern that gives "a.txt" and "a.md" the same name (a numbered one for the
// second) and "abcdefgh.txt" a name longer than a file name may be.
Pattern collidingPattern() { return {item(PatternItemType::SourceName), textItem(QString(250, QLatin1Char('x')))}; }

TEST_F(MainWindowCommands, FailuresAndConflictsFillTheReportWindowsFailuresFirst)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("a.md"));
    files.write(QStringLiteral("abcdefgh.txt"));
    createReportWindows(w.get());
    open(collidingPattern());
    click(loadButton());
    click(previewButton());
    click(renameButton());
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
    click(undoButton());
    EXPECT_EQ(gFailureReportWindow->recordCount(), 0);
    EXPECT_EQ(gConflictReportWindow->recordCount(), 0);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.md"), QStringLiteral("a.txt"),
                                          QStringLiteral("abcdefgh.txt")}));
    EXPECT_EQ(shownReports.size(), 2);  // undo shows no report window
}

// Another program replaces a listed file after the preview, and the renamed
// file after the run, the way editors save (a new file renamed over the
// name): the run and the undo leave those files alone and say so.
TEST_F(MainWindowCommands, FilesReplacedBetweenPreviewRenameAndUndoAreLeftAlone)
{
    const auto replaceFile = [this](const QString& rel, const QByteArray& content) {
        const QString fresh = files.write(rel + QStringLiteral(".new"), content);
        ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(files.file(rel)).constData()), 0);
    };
    files.write(QStringLiteral("a.txt"), "A");
    files.write(QStringLiteral("b.txt"), "B");
    createReportWindows(w.get());
    open({textItem(QStringLiteral("new_")), item(PatternItemType::SourceName), textItem(QStringLiteral(".")),
          item(PatternItemType::Extension)});
    click(loadButton());
    click(previewButton());

    replaceFile(QStringLiteral("b.txt"), "theirs");
    click(renameButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("b.txt"), QStringLiteral("new_a.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("new_a.txt")), QByteArray("A"));
    EXPECT_EQ(files.read(QStringLiteral("b.txt")), QByteArray("theirs"));
    EXPECT_EQ(shown(recordNamed(QStringLiteral("b.txt")), ItemStatus), QStringLiteral("Failed"));
    ASSERT_TRUE(gFailureReportWindow);
    EXPECT_EQ(gFailureReportWindow->recordCount(), 1);
    QAbstractItemModel* m = gFailureReportWindow->findChild<QTreeView*>(QStringLiteral("fileTree"))->model();
    const QModelIndex failed = m->index(0, 0, m->index(0, 0));
    EXPECT_EQ(failed.siblingAtColumn(1).data().toString(), QStringLiteral("b.txt"));
    EXPECT_TRUE(failed.data(Qt::ToolTipRole).toString().contains(QStringLiteral("changed since it was listed")));

    replaceFile(QStringLiteral("new_a.txt"), "foreign");
    click(undoButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("b.txt"), QStringLiteral("new_a.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("new_a.txt")), QByteArray("foreign"));
    EXPECT_EQ(files.read(QStringLiteral("b.txt")), QByteArray("theirs"));
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Undo failed for 1 file(s)"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowCommands, ARunWithoutFailuresShowsOnlyTheConflicts)
{
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("a.md"));
    open(collidingPattern());
    click(loadButton());
    click(previewButton());
    click(renameButton());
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
    // The window stores its placement when it unloads, and only then.
    const auto unloaded = [] {
        return settingsStore().contains(QStringLiteral("Windows\\Main"), QStringLiteral("WindowState"));
    };
    win->setUp();
    win->patternEditor()->pattern() = {textItem(QStringLiteral("n_")), item(PatternItemType::SourceName),
                                       textItem(QStringLiteral(".")), item(PatternItemType::Extension)};
    win->show();
    controlNamed<QLineEdit>(*win, "sourceFolderEdit")->setText(files.path());
    CommandButtons* commands = win->commandButtons();
    QTest::mouseClick(commands->loadFileListButton(), Qt::LeftButton);
    QTest::mouseClick(commands->previewButton(), Qt::LeftButton);
    ASSERT_TRUE(commands->renameButton()->isEnabled());

    int pumps = 0;
    win->eventPump = [&] {
        // The user presses the close box while the run lets events through.
        if (++pumps == 3)
            win->close();
        QCoreApplication::processEvents();
        // Nothing is torn down or unloaded under the loop.
        EXPECT_TRUE(alive);
        EXPECT_FALSE(unloaded());
        if (alive)
            log << QStringLiteral("pump");
    };
    QTest::mouseClick(commands->renameButton(), Qt::LeftButton);

    ASSERT_TRUE(alive);
    EXPECT_GE(log.count(QStringLiteral("pump")), 3);
    EXPECT_FALSE(unloaded());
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
    EXPECT_TRUE(unloaded());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowCommands, ACancelClickStopsTheRunAndTheFocusGoesOnToUndo)
{
    for (int i = 0; i < 20; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    open({textItem(QStringLiteral("n_")), item(PatternItemType::SourceName), textItem(QStringLiteral(".")),
          item(PatternItemType::Extension)});
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    click(loadButton());
    click(previewButton());
    int pumps = 0;
    w->eventPump = [&] {
        // The user clicks Cancel while the run lets events through.
        if (++pumps == 3)
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    click(renameButton());
    // The run stopped at the click: two files renamed, none lost.
    EXPECT_EQ(files.files().size(), 20);
    EXPECT_EQ(files.files().filter(QRegularExpression(QStringLiteral("^n_"))).size(), 2);
    EXPECT_FALSE(gCancel);  // the request was the run's, and is used up
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Process is not completed.\r\nSome of the files have been renamed."));
    // The stopped run's mode: Rename carries on, Cancel is off.
    EXPECT_TRUE(renameButton()->isEnabled());
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
    // The focus left the disabled Cancel for the next step, Undo (never the
    // wide-list toggle), and the keyboard goes on from there: Cancel is off,
    // so Tab reaches the file list panel.
    EXPECT_EQ(QApplication::focusWidget(), undoButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control("pathColumnBox"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowCommands, ALargeGroupedListIsPreviewedWholeOrStoppedByCancelBetweenBlocks)
{
    // Enough rows for the preview to name them on the work threads, in three
    // folders of uneven sizes; one row unchecked by a click.
    const std::vector<std::pair<QString, int>> folders{
        {QStringLiteral("a"), 2500}, {QStringLiteral("b"), 7}, {QStringLiteral("c"), 2100}};
    for (const auto& [folder, count] : folders)
        for (int i = 0; i < count; ++i)
            files.write(QStringLiteral("%1/f%2.txt").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
    open({item(PatternItemType::Counter), textItem(QStringLiteral("_")), item(PatternItemType::SourceName),
          textItem(QStringLiteral(".")), item(PatternItemType::Extension)});
    includeSubfoldersBox()->setChecked(true);
    click(loadButton());
    ASSERT_EQ(grid().recordCount(), 4607);
    auto* const groupBy = control<QComboBox>("groupByList");
    groupBy->setFocus();
    QTest::keyClick(groupBy, Qt::Key_Home);
    QTest::keyClick(groupBy, Qt::Key_Down);
    ASSERT_EQ(groupBy->currentText(), QStringLiteral("Path"));
    ASSERT_EQ(grid().grouping(), GroupBy::Path);
    ASSERT_GE(grid().displayRowCount(), 4096);
    grid().setData(grid().indexOfRecord(recordNamed(QStringLiteral("f0003.txt")), ItemCheck), Qt::Unchecked,
                   Qt::CheckStateRole);

    // The names as the list shows them: the counter starts again in each
    // group and passes over the unchecked row.
    const auto expectedNames = [&] {
        std::vector<QString> names(size_t(grid().recordCount()));
        int counter = 1;
        for (int r = 0; r < grid().displayRowCount(); ++r) {
            const DisplayRow& d = grid().displayRow(r);
            if (d.isGroup) {
                counter = 1;
                continue;
            }
            const FileRow& row = grid().record(d.record);
            if (row.checked)
                names[size_t(d.record)] =
                    QStringLiteral("%1_%2").arg(counter++, 4, 10, QLatin1Char('0')).arg(row.sourceName);
        }
        return names;
    };
    const std::vector<QString> expected = expectedNames();
    click(previewButton());
    for (int i = 0; i < grid().recordCount(); ++i)
        ASSERT_EQ(shown(i, ItemNewName), expected[size_t(i)]) << i;
    EXPECT_TRUE(renameButton()->isEnabled());

    // A second preview, stopped by a click on Cancel at its first event pump:
    // the rows before the stop have their new names, the others keep theirs.
    PatternItem upper = item(PatternItemType::SourceName);
    upper.sourceNameRules.letterCase = LetterCase::Upper;
    w->patternEditor()->pattern() = {upper};
    int pumps = 0;
    w->eventPump = [&] {
        if (++pumps == 1)
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    click(previewButton());
    // The named rows come first in display order, the stop after them.
    bool stopped = false;
    for (int r = 0; r < grid().displayRowCount(); ++r) {
        const DisplayRow& d = grid().displayRow(r);
        if (d.isGroup)
            continue;
        const FileRow& row = grid().record(d.record);
        const QString renamed = row.checked ? namePartOf(row.sourceName).toUpper() : QString();
        stopped = stopped || shown(d.record, ItemNewName) != renamed;
        ASSERT_EQ(shown(d.record, ItemNewName), stopped ? expected[size_t(d.record)] : renamed) << r;
    }
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(renameButton()->isEnabled());  // a cancelled preview is no preview
    EXPECT_FALSE(gCancel);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowCommands, ClosingDuringAPreviewCancelsItBeforeTheWindowGoes)
{
    for (int i = 0; i < 10; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i));
    open({textItem(QStringLiteral("n_")), item(PatternItemType::SourceName)});
    click(loadButton());
    int pumps = 0;
    w->eventPump = [&] {
        if (++pumps == 4)
            w->close();
        QCoreApplication::processEvents();
    };
    click(previewButton());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(renameButton()->isEnabled());  // a cancelled preview is no preview
    EXPECT_FALSE(gCancel);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace brindle::test
