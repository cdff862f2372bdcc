/*
 * Drives the whole main window through the MainWindowTest fixture, which supplies the window `w`,
 * the list of reported `errors` and accessors for its controls. The tests check control names and
 * on-screen captions, the enabled state each UiMode leaves behind, the order and error reporting
 * of `setUp`, the wait cursor, the skin switch, where focus goes after Cancel, the rules-changed
 * flag and how often the event pump lets events through. Most tests call `setUp` first, because
 * the bare constructed window has different button states and no default pattern.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include "app/widgets/window_config.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"
#include "mainwindow/widgets/skin.h"
#include "naming/pattern_items.h"
#include "naming/widgets/item_option_panes.h"
#include "naming/widgets/pattern_editor.h"
#include "support/widgets/ui_answers.h"

using namespace brindle;
using brindle::test::MainWindowTest;
using brindle::test::shownCaption;

namespace {

// findChild searches recursively under the file list panel and returns null if nothing has that
// name; every caller dereferences the result at once.
QComboBox* groupByList(MainWindow& w)
{
    return w.fileListPanel()->findChild<QComboBox*>(QStringLiteral("groupByList"));
}

// A caption as it reads on screen: an access key's "&" is not shown.
QString caption(const QWidget* c)
{
    // Buttons (push, check, tool) are tried first, then labels, then group boxes, and the first
    // cast that fits wins. A widget that is none of these gets a placeholder, which fails any
    // caption check with a readable value.
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return shownCaption(b->text());
    if (auto* l = qobject_cast<const QLabel*>(c))
        return shownCaption(l->text());
    if (auto* g = qobject_cast<const QGroupBox*>(c))
        return shownCaption(g->title());
    return QStringLiteral("<no caption>");
}

// Each name is paired with its on-screen caption. Two "..." buttons and two "Delete" buttons share
// a caption, so only the object name tells them apart.
TEST_F(MainWindowTest, EveryControlHasItsNameAndCaption)
{
    const std::pair<const char*, const char*> table[] = {
        {"enableSkinBox", "Enable skin"}, {"helpButton", "Help"}, {"patternEditor", "New file name constructor"},
        {"sourceNameOptions", "Source file name options"}, {"extensionOptions", "File extension options"},
        {"parentFolderOptions", "Parent folder name options"}, {"fileDateOptions", "File date options"},
        {"todayDateOptions", "Today's date options"}, {"counterOptions", "Counter options"},
        {"noOptionsPane", "No options available"},
        {"loadFileListButton", "Prepare file list"}, {"previewButton", "Preview"}, {"renameButton", "Rename"},
        {"undoButton", "Undo"}, {"cancelButton", "Cancel"}, {"wideListButton", "<"},
        {"templateBox", "Renaming template:"}, {"saveTemplateButton", "Save as..."},
        {"deleteTemplateButton", "Delete"}, {"pathColumnBox", "Path"}, {"sizeColumnBox", "Size"},
        {"typeColumnBox", "Type"}, {"dateColumnBox", "Date"}, {"groupByLabel", "Group files by"},
        {"aboutButton", "About"}, {"insertLeftButton", "Insert left"}, {"insertRightButton", "Insert right"},
        {"moveLeftButton", "Move left"}, {"moveRightButton", "Move right"}, {"deleteItemButton", "Delete"},
        {"conflictsButton", "Conflicts..."}, {"browseSourceButton", "..."},
        {"includeSubfoldersBox", "Include subfolders"}, {"includeMaskLabel", "Include mask:"},
        {"excludeMaskLabel", "Exclude mask:"}, {"browseOutputButton", "..."},
        {"createSubfoldersBox", "Create subfolders"}, {"saveSourceFolderOptionsBox", "Save source folder options"},
        {"saveOutputFolderOptionsBox", "Save output folder options"},
        {"saveFileListOptionsBox", "Save file list options"},
    };
    // ASSERT ends the test at the first missing name, so one renamed control gives one failure
    // instead of a cascade of caption mismatches.
    for (const auto& [name, text] : table) {
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(caption(c), QString::fromUtf8(text)) << name;
    }
    // These controls have no caption of their own. The test only requires that they exist under
    // these names.
    for (const char* name : {"contentArea", "leftColumn", "folderPages", "sourceFolderEdit", "includeMaskEdit",
                             "excludeMaskEdit", "outputFolderPane", "destinationList", "outputFolderEdit",
                             "patternTabs", "commandButtons", "templateList", "groupByList", "gridView",
                             "optionPanes", "fileListPanel", "statusPanes", "operationLabel", "progressBar",
                             "fileCountLabel"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->centralWidget(), control("contentArea"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Brindle"));
    // ASSERT keeps the three tabText lookups below in range.
    ASSERT_EQ(w->folderPages()->count(), 3);
    EXPECT_EQ(shownCaption(w->folderPages()->tabText(0)), QStringLiteral("Source folder"));
    EXPECT_EQ(shownCaption(w->folderPages()->tabText(1)), QStringLiteral("Output folder"));
    EXPECT_EQ(shownCaption(w->folderPages()->tabText(2)), QStringLiteral("Settings"));
    // None of these lists is editable, so the user can only pick existing entries and cannot type
    // free text.
    for (QComboBox* c : {destinationList(), groupByList(*w), control<QComboBox>("templateList")})
        EXPECT_FALSE(c->isEditable());
}

// No `setUp` here. This is the freshly constructed window, where Prepare and Preview are still
// enabled and the skin is off. `setUp`'s first mode changes this, as the next test shows.
TEST_F(MainWindowTest, ButtonsStartAsDesigned)
{
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_TRUE(previewButton()->isEnabled());
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_FALSE(skinBox()->isChecked());
}

// With no source folder, the first mode disables even Prepare file list, leaving only the folder
// pages usable.
TEST_F(MainWindowTest, FirstStartOpensWithoutASourceFolderAndTheIdleStatusBar)
{
    w->setUp();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QString()).toStdString();
    EXPECT_FALSE(loadButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_TRUE(w->folderPages()->isEnabled());
    EXPECT_EQ(fileCountLabel()->text(), QStringLiteral("Total 0 files"));
    EXPECT_EQ(operationLabel()->text(), QString());  // "Preview" from the set-up, cleared by the mode
    EXPECT_TRUE(progressBar()->isHidden());
    EXPECT_EQ(progressBar()->value(), 0);
    // While idle, the file count and the progress bar take the spare width and the operation label
    // does not. During a run, the file count stops stretching.
    EXPECT_TRUE(w->statusPanes()->isStretched(fileCountLabel()));
    EXPECT_FALSE(w->statusPanes()->isStretched(operationLabel()));
    EXPECT_TRUE(w->statusPanes()->isStretched(progressBar()));
    const QStringList destinations = {QStringLiteral("Use source folder"), QStringLiteral("Copy to"),
                                      QStringLiteral("Move to")};
    ASSERT_EQ(destinationList()->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(destinationList()->itemText(i), destinations[i]);
    EXPECT_EQ(groupByList(*w)->count(), 3);
    EXPECT_EQ(groupByList(*w)->itemText(2), QStringLiteral("Type"));
    // The sizes are kept in twips. The height is the caption height plus a fixed 7260, so only the
    // client area has a fixed size. The pixel minimum is checked with GE because the conversion
    // for each screen may round it up.
    EXPECT_EQ(w->minimumSizeTwips().width(), 13940);
    EXPECT_GT(w->captionHeightTwips(), 0);
    EXPECT_EQ(w->minimumSizeTwips().height(), w->captionHeightTwips() + 7260);
    EXPECT_GE(w->minimumWidth(), minTrackingPixels(13940, screenTwipsPerPixelX()));
    EXPECT_GE(w->minimumHeight(), minTrackingPixels(w->minimumSizeTwips().height(), screenTwipsPerPixelY()));
    // No stored placement: the minimum size, centred.
    EXPECT_EQ(w->size(), w->minimumSize());
    // The common font reaches the controls.
    EXPECT_DOUBLE_EQ(renameButton()->font().pointSizeF(), 8.25);
}

// The folder is written to the store before `setUp`, so the restore step reads it and the
// non-empty folder selects the mode that enables Prepare file list.
TEST_F(MainWindowTest, SetUpFillsTheListsBeforeTheDefaultPatternAndAFolderSetsTheSourceFolderMode)
{
    // A source folder stored by the last run (its switch on by default).
    settingsStore().write(QStringLiteral("Settings\\Folders"), QStringLiteral("SourceFolderPath"),
                          QStringLiteral("/photos/"));
    w->setUp();
    EXPECT_EQ(sourceFolderEdit()->text(), QStringLiteral("/photos/"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QString()).toStdString();
    // The default pattern: source file name, ".", extension, the extension selected ...
    const Pattern& pattern = w->patternEditor()->pattern();
    ASSERT_EQ(pattern.size(), 3u);
    EXPECT_EQ(pattern[0].type, PatternItemType::SourceName);
    EXPECT_EQ(pattern[1].type, PatternItemType::Text);
    EXPECT_EQ(pattern[2].type, PatternItemType::Extension);
    // Index 2 is the third tab, so the last inserted item, the extension, is selected.
    EXPECT_EQ(control<QTabBar>("patternTabs")->currentIndex(), 2);
    // ... whose pane shows the item's letter case in a list filled before it.
    auto* extensionCase = control<QGroupBox>("extensionOptions")->findChild<QComboBox*>(QStringLiteral("caseList"));
    ASSERT_NE(extensionCase, nullptr);
    EXPECT_GT(extensionCase->count(), 0);
    EXPECT_EQ(extensionCase->currentIndex(), 0);
    EXPECT_EQ(groupByList(*w)->count(), 3);
    // Mode one: only Prepare file list; the restore checked the skin box.
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
    EXPECT_TRUE(skinBox()->isChecked());
    EXPECT_TRUE(skinApplied());
    // A second `setUp` must change nothing: the pattern stays at 3 items instead of receiving the
    // default items again.
    w->setUp();  // the set-up runs once
    EXPECT_EQ(w->patternEditor()->pattern().size(), 3u);
    // The skin is a stylesheet on the whole application, so it is switched off here to keep it
    // from carrying into later tests.
    skinBox()->setChecked(false);
}

// Filling the pattern to `kMaxPatternItems` makes inserting the default pattern fail inside
// `setUp`.
TEST_F(MainWindowTest, AFailingSetUpStepIsReportedAndTheWindowStaysUsable)
{
    // A pattern already full: the default pattern's items cannot go in.
    w->patternEditor()->pattern().assign(kMaxPatternItems, newPatternItem(PatternItemType::Text, QStringLiteral("x")));
    w->setUp();
    // There is one report, and it names both the failing step and the step around it, as the next
    // two checks show.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.insertDefaultPattern"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.Form_Load")));
    // The failing part stops there: the general settings are not restored,
    // so the skin box stays unchecked, and the look follows the box ...
    EXPECT_FALSE(skinBox()->isChecked());
    EXPECT_FALSE(skinApplied());
    // ... and the window still gets a consistent first mode and its sizes.
    EXPECT_FALSE(previewButton()->isEnabled());
    // The restore never reached the source folder, so Prepare stays disabled too.
    EXPECT_FALSE(loadButton()->isEnabled());
    EXPECT_GE(w->minimumWidth(), minTrackingPixels(13940, screenTwipsPerPixelX()));
    // And the user goes on with it.
    w->show();
    QTest::mouseClick(skinBox(), Qt::LeftButton);
    EXPECT_TRUE(skinApplied());
    QTest::mouseClick(skinBox(), Qt::LeftButton);
    EXPECT_FALSE(skinApplied());
    // Toggling the skin after the failure adds no further report.
    EXPECT_EQ(errors.size(), 1);
}

// Busy disables every editing group but keeps Cancel, the wide-list toggle and About enabled, so a
// long command can still be stopped.
TEST_F(MainWindowTest, BusyModesShowOneWaitCursorAndTheNextModeRemovesIt)
{
    w->setUp();
    w->setMode(UiMode::Busy);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(w->folderPages()->isEnabled());
    EXPECT_FALSE(control("templateBox")->isEnabled());
    EXPECT_FALSE(w->fileListPanel()->gridView()->isEnabled());
    EXPECT_FALSE(groupByList(*w)->isEnabled());
    EXPECT_FALSE(w->patternEditor()->isEnabled());
    EXPECT_FALSE(control("counterOptions")->isEnabled());
    // The text pane is not part of the group, nor the grouping's label.
    EXPECT_TRUE(control("noOptionsPane")->isEnabled());
    EXPECT_TRUE(control("groupByLabel")->isEnabled());
    EXPECT_TRUE(cancelButton()->isEnabled());
    EXPECT_TRUE(wideListButton()->isEnabled());
    EXPECT_TRUE(aboutButton()->isEnabled());
    // Three busy modes in a row. Undoing shows "Renaming " with a trailing blank and takes the
    // file count's stretch away.
    w->setMode(UiMode::Renaming);
    w->setMode(UiMode::Undoing);
    EXPECT_EQ(operationLabel()->text(), QStringLiteral("Renaming "));
    EXPECT_FALSE(progressBar()->isHidden());
    EXPECT_FALSE(w->statusPanes()->isStretched(fileCountLabel()));
    // QGuiApplication stacks override cursors. Getting nullptr after a single mode change proves
    // the busy modes set the wait cursor only once.
    w->setMode(UiMode::UndoDone);
    // One restore was enough: nothing stacked.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_TRUE(w->folderPages()->isEnabled());
}

TEST_F(MainWindowTest, PreviewReadyRecreatesTheProgressFlagsOnePerRecord)
{
    // Four files in two folders, grouped by folder below: the grid's top
    // level then holds two group rows, and the flags still count the files.
    test::TempDir files;
    for (const char* rel : {"a/1.txt", "a/2.txt", "b/3.txt", "b/4.txt"})
        files.write(QString::fromLatin1(rel));
    w->setUp();
    w->patternEditor()->pattern() = {newPatternItem(PatternItemType::Text, QStringLiteral("n_")),
                                     newPatternItem(PatternItemType::SourceName, QString()),
                                     newPatternItem(PatternItemType::Text, QStringLiteral(".")),
                                     newPatternItem(PatternItemType::Extension, QString())};
    w->show();
    sourceFolderEdit()->setText(files.path());
    // A first start includes subfolders and groups by "Path".
    ASSERT_TRUE(includeSubfoldersBox()->isChecked());
    // Index 1 of the grouping list is "Path", so the four files fall into two folder groups.
    ASSERT_EQ(groupByList(*w)->currentIndex(), 1);
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    ASSERT_EQ(w->fileGrid()->recordCount(), 4);
    // The grid has two top-level group rows but four records. The flags must follow the record
    // count, not the row count.
    ASSERT_EQ(w->fileGrid()->rowCount(), 2);
    // A run leaves its flags and the progress behind.
    QTest::mouseClick(previewButton(), Qt::LeftButton);
    QTest::mouseClick(renameButton(), Qt::LeftButton);
    // Preview followed by Rename leaves some flags set and the bar at 4, which gives PreviewReady
    // something to reset.
    ASSERT_NE(w->runSession().processedFlags, std::vector<bool>(4, false));
    ASSERT_EQ(progressBar()->value(), 4);
    // PreviewReady rebuilds the flags as one false entry per record (4, not 2) and returns the bar
    // to 0.
    w->setMode(UiMode::PreviewReady);
    EXPECT_EQ(w->runSession().processedFlags, std::vector<bool>(4, false));
    EXPECT_EQ(progressBar()->value(), 0);
    EXPECT_TRUE(renameButton()->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QString()).toStdString();
}

TEST_F(MainWindowTest, RenameDoneKeepsTheProgressWhereTheRunLeftIt)
{
    w->setUp();
    w->setMode(UiMode::Renaming);
    // The bar is filled by hand to stand for a finished run of 10 files.
    progressBar()->setRange(0, 10);
    progressBar()->setValue(10);
    progressBar()->setVisible(true);
    // RenameDone hides the bar but keeps its value at 10, and enables only Undo among the run
    // buttons.
    w->setMode(UiMode::RenameDone);
    EXPECT_EQ(progressBar()->value(), 10);
    EXPECT_TRUE(progressBar()->isHidden());
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
}

TEST_F(MainWindowTest, ModesOutsideTheTableChangeNothing)
{
    w->setUp();
    w->setMode(UiMode::RenameStopped);
    operationLabel()->setText(QStringLiteral("Renaming "));
    // The snapshot takes the enabled state of seven controls plus the operation label's text. The
    // label is set by hand first, so a mode that cleared it would show up.
    auto snapshot = [&] {
        QList<bool> s;
        for (QWidget* c : std::initializer_list<QWidget*>{loadButton(), previewButton(), renameButton(),
                                                          undoButton(), cancelButton(), w->folderPages(),
                                                          w->fileListPanel()->gridView()})
            s << c->isEnabled();
        return std::make_pair(s, operationLabel()->text());
    };
    const auto before = snapshot();
    // Both 12 and -1 are outside the modes `setMode` knows, and both must leave the snapshot
    // unchanged without a report.
    w->setMode(UiMode(12));
    w->setMode(UiMode(-1));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowTest, TypingASourceFolderAfterARenameSwitchesToTheSourceFolderMode)
{
    w->setUp();
    w->show();
    w->setMode(UiMode::RenameDone);
    // Typed key by key, as a user would. The text change alone moves the window from RenameDone
    // back to the source-folder mode.
    QTest::keyClicks(sourceFolderEdit(), QStringLiteral("/other/"));
    EXPECT_EQ(w->folderPages()->sourceFolder(), QStringLiteral("/other/"));
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_FALSE(undoButton()->isEnabled());
}

TEST_F(MainWindowTest, CancelSetsTheCancelFlagAndTheFocusMovesOnOnceItIsDisabled)
{
    w->setUp();
    w->show();
    w->setMode(UiMode::Renaming);
    ASSERT_TRUE(cancelButton()->isEnabled());
    // Focus only moves within the active window, so the test waits for activation before clicking.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::mouseClick(cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(gCancel);
    // Cancel keeps the focus while the command winds down ...
    EXPECT_TRUE(cancelButton()->hasFocus());
    // ... and once the stopped run's mode disables it, the focus moves on to
    // the next stop of the tab order, the file list panel (not the wide-list
    // toggle, which comes after the list).
    w->setMode(UiMode::RenameStopped);
    EXPECT_FALSE(cancelButton()->isEnabled());
    // Disabling the focused Cancel moves focus to the next stop in the tab order. That is the Path
    // column box, not the wide-list toggle.
    EXPECT_EQ(QApplication::focusWidget(), control("pathColumnBox"));
    // The keyboard carries on from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control("sizeColumnBox"));
}

TEST_F(MainWindowTest, CommandButtonsReportTheirErrorsAndTheWindowGoesOn)
{
    test::TempDir files;
    files.write(QStringLiteral("a.txt"));
    w->setUp();
    w->show();
    sourceFolderEdit()->setText(files.path());
    // A fault in the middle of the load is reported under its button.
    bool failOnce = true;
    // The original pump is kept and still called, so events keep flowing after the one injected
    // fault.
    const auto pump = w->eventPump;
    w->eventPump = [&] {
        if (failOnce) {
            failOnce = false;
            // Raised on the first pump call, which happens in the middle of the load.
            raiseError(kErrInternal, QStringLiteral("Internal error"));
        }
        pump();
    };
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnLoadFileList_Click")));
    // After the error, the load's handler must not leave the window busy, or the next clicks below
    // would be ignored.
    EXPECT_FALSE(w->isBusy());
    // The next clicks work.
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    ASSERT_EQ(w->fileGrid()->recordCount(), 1);
    QTest::mouseClick(previewButton(), Qt::LeftButton);
    EXPECT_TRUE(renameButton()->isEnabled());
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(MainWindowTest, SkinSwitchesTheProgramsOwnLookOnAndOff)
{
    // Every start shows the skin.
    w->setUp();
    w->show();
    EXPECT_TRUE(skinBox()->isChecked());
    EXPECT_TRUE(skinApplied());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    QTest::mouseClick(skinBox(), Qt::LeftButton);
    EXPECT_FALSE(skinApplied());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    QTest::mouseClick(skinBox(), Qt::LeftButton);
    EXPECT_TRUE(skinApplied());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    QTest::mouseClick(skinBox(), Qt::LeftButton);
}

TEST_F(MainWindowTest, ChangedRulesInTheEditorOrTheFileListMakeRenameWait)
{
    w->setUp();
    w->show();
    // This stands in for a finished preview: the flag is cleared and Rename enabled. Each edit
    // below must undo both.
    const auto previewDone = [&] {
        gRulesChanged = false;
        renameButton()->setEnabled(true);
    };
    // A move in the pattern strip.
    previewDone();
    QTest::mouseClick(w->patternEditor()->findChild<QPushButton*>(QStringLiteral("moveLeftButton")), Qt::LeftButton);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(renameButton()->isEnabled());
    // An edit in the selected item's pane (the extension's).
    previewDone();
    control("extensionOptions")->findChild<QComboBox*>(QStringLiteral("caseList"))->setCurrentIndex(2);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(renameButton()->isEnabled());
    // An entry of an insert menu.
    previewDone();
    // The answer is queued before the click because the insert menu opens during that click.
    brindle::test::chooseInNextMenu(QStringLiteral("- (dash)"));
    QTest::mouseClick(w->patternEditor()->findChild<QPushButton*>(QStringLiteral("insertRightButton")), Qt::LeftButton);
    // The default pattern has three items, so the dash makes four.
    EXPECT_EQ(w->patternEditor()->pattern().size(), 4u);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(renameButton()->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A long command calls the pump a few hundred times; the window lets events
// through at most every 15 ms, so a click on Cancel waits no longer than that.
TEST_F(MainWindowTest, ThePumpLetsEventsThroughAtMostEvery15Milliseconds)
{
    int delivered = 0;
    const auto post = [&] { QMetaObject::invokeMethod(w.get(), [&] { ++delivered; }, Qt::QueuedConnection); };
    // A first pump call marks the start of a period, so the next call within 15 ms holds queued
    // events back.
    w->eventPump();
    QElapsedTimer since;
    since.start();
    post();
    w->eventPump();
    // On a slow machine the second call may come more than 15 ms later and deliver the event, so
    // the check only applies when it was fast.
    if (since.elapsed() < 15) {
        EXPECT_EQ(delivered, 0);
    }
    // `qWait(0)` flushes anything still queued. The 16 ms sleep then passes the limit, so this
    // pump call must deliver exactly one more event.
    QTest::qWait(0);
    QThread::msleep(16);
    const int before = delivered;
    post();
    w->eventPump();
    EXPECT_EQ(delivered, before + 1);
}

}  // namespace
