#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "app/widgets/window_config.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"
#include "mainwindow/widgets/skin.h"
#include "rules/widgets/item_option_panes.h"
#include "rules/widgets/pattern_editor.h"
#include "support/widgets/ui_answers.h"

using namespace brindle;
using brindle::test::MainWindowTest;

namespace {

QComboBox* groupByList(MainWindow& w)
{
    return w.fileListPanel()->findChild<QComboBox*>(QStringLiteral("groupByList"));
}

QString caption(const QWidget* c)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(c))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(c))
        return g->title();
    return QStringLiteral("<no caption>");
}

TEST_F(MainWindowTest, EveryControlHasItsNameAndCaption)
{
    const std::pair<const char*, const char*> table[] = {
        {"chEnableSkin", "Enable skin"}, {"bnHelp", "Help"}, {"Command5", "SetFocus"},
        {"lblFontContainer", "FONT CONTAINER!!!!!!!"}, {"patternEditor", "New file name constructor"},
        {"sourceNameOptions", "Source file name options"}, {"extensionOptions", "File extension options"},
        {"parentFolderOptions", "Parent folder name options"}, {"fileDateOptions", "File date options"},
        {"todayDateOptions", "Today's date options"}, {"counterOptions", "Counter options"},
        {"noOptionsPane", "No options available"},
        {"bnLoadFileList", "Prepare file list"}, {"bnPreview", "Preview"}, {"bnRename", "Rename"},
        {"bnUndo", "Undo"}, {"bnCancel", "Cancel"}, {"bnWideFileList", "<"}, {"Frame3", "Renaming template:"},
        {"bnSaveTemplate", "Save as..."}, {"bnDelete", "Delete"}, {"pathColumnBox", "Path"}, {"sizeColumnBox", "Size"},
        {"typeColumnBox", "Type"}, {"dateColumnBox", "Date"}, {"groupByLabel", "Group files by"}, {"bnAbout", "About"},
        {"insertLeftButton", "Insert left"}, {"insertRightButton", "Insert right"}, {"moveLeftButton", "Move left"},
        {"moveRightButton", "Move right"}, {"deleteItemButton", "Delete"}, {"conflictsButton", "Conflicts..."},
        {"Command2", "..."}, {"chSubfolders", "Include subfolders"}, {"lbIncludeMask", "Include mask:"},
        {"lbExcludeMask", "Exclude mask:"}, {"bnDestination", "..."}, {"chDestinationSubfolders", "Create subfolders"},
        {"chSaveSourceFolderOptions", "Save source folder options"},
        {"chSaveOutputFolderOptions", "Save output folder options"},
        {"chSaveFileListOptions", "Save file list options"},
    };
    for (const auto& [name, text] : table) {
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(caption(c), QString::fromUtf8(text)) << name;
    }
    for (const char* name : {"Picture1", "Own", "TabControl2", "fdSourceFolder", "fdIncludeMask", "fdExcludeMask",
                             "cmbDestination", "fdDestination", "patternTabs", "cmbTemplate", "groupByList",
                             "gridView", "optionPanes", "fileListPanel", "StatusBarPane1", "ProgressBarPane1",
                             "StatusBarPane0"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Brindle "));
    ASSERT_EQ(w->TabControl2->count(), 3);
    EXPECT_EQ(w->TabControl2->tabText(0), QStringLiteral("Source folder"));
    EXPECT_EQ(w->TabControl2->tabText(1), QStringLiteral("Output folder"));
    EXPECT_EQ(w->TabControl2->tabText(2), QStringLiteral("Settings"));
    for (QComboBox* c : {w->cmbDestination, groupByList(*w), w->cmbTemplate})
        EXPECT_FALSE(c->isEditable());
}

TEST_F(MainWindowTest, ButtonsStartAsDesigned)
{
    EXPECT_TRUE(w->bnLoadFileList->isEnabled());
    EXPECT_TRUE(w->bnPreview->isEnabled());
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_FALSE(w->bnUndo->isEnabled());
    EXPECT_FALSE(w->bnCancel->isEnabled());
    EXPECT_FALSE(w->chEnableSkin->isChecked());
}

TEST_F(MainWindowTest, FirstStartOpensInModeZeroWithTheIdleStatusBar)
{
    w->Form_Load();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QString()).toStdString();
    EXPECT_FALSE(w->bnLoadFileList->isEnabled());
    EXPECT_FALSE(w->bnPreview->isEnabled());
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_FALSE(w->bnUndo->isEnabled());
    EXPECT_FALSE(w->bnCancel->isEnabled());
    EXPECT_TRUE(w->TabControl2->isEnabled());
    EXPECT_EQ(w->StatusBarPane0->text(), QStringLiteral("Total 0 files"));
    EXPECT_EQ(w->StatusBarPane1->text(), QString());  // "Preview" from the set-up, cleared by the mode
    EXPECT_TRUE(w->ProgressBarPane1->isHidden());
    EXPECT_EQ(w->ProgressBarPane1->value(), 0);
    EXPECT_TRUE(w->paneStretched(w->StatusBarPane0));
    EXPECT_FALSE(w->paneStretched(w->StatusBarPane1));
    EXPECT_TRUE(w->paneStretched(w->ProgressBarPane1));
    const QStringList destinations = {QStringLiteral("Use source folder"), QStringLiteral("Copy to"),
                                      QStringLiteral("Move to")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->cmbDestination->itemText(i), destinations[i]);
    EXPECT_EQ(groupByList(*w)->count(), 3);
    EXPECT_EQ(groupByList(*w)->itemText(2), QStringLiteral("Type"));
    EXPECT_EQ(gMinWidth, 13940);
    EXPECT_EQ(gMinHeight, gCaptionHeight + 7260);
    EXPECT_GE(w->minimumWidth(), minTrackingPixels(13940, screenTwipsPerPixelX()));
    EXPECT_GE(w->minimumHeight(), minTrackingPixels(gMinHeight, screenTwipsPerPixelY()));
    // No stored placement: the minimum size, centred.
    EXPECT_EQ(w->size(), w->minimumSize());
    // The common font reaches the controls.
    EXPECT_DOUBLE_EQ(w->bnRename->font().pointSizeF(), 8.25);
}

TEST_F(MainWindowTest, SetUpRunsItsPartsInOrderAndAStoredFolderGivesModeOne)
{
    QStringList order;
    w->hooks.gridDisplaySettings = [&](MainWindow&) { order << QStringLiteral("grid settings"); };
    w->hooks.ruleEditorLists = [&](MainWindow&) { order << QStringLiteral("rule lists"); };
    w->hooks.gridColumns = [&](MainWindow&) { order << QStringLiteral("columns"); };
    w->hooks.defaultPattern = [&](MainWindow& m) {
        // The lists exist before the pattern is built.
        EXPECT_EQ(groupByList(m)->count(), 3);
        order << QStringLiteral("pattern");
    };
    w->hooks.restoreSettings = [&](MainWindow& m) {
        order << QStringLiteral("settings");
        m.fdSourceFolder->setText(QStringLiteral("/photos/"));
        m.chEnableSkin->setChecked(true);
    };
    w->hooks.applyColumnBoxes = [&](MainWindow&) { order << QStringLiteral("column boxes"); };
    w->Form_Load();
    EXPECT_EQ(order, QStringList({QStringLiteral("grid settings"), QStringLiteral("rule lists"),
                                  QStringLiteral("columns"), QStringLiteral("pattern"), QStringLiteral("settings"),
                                  QStringLiteral("column boxes")}));
    EXPECT_TRUE(w->bnLoadFileList->isEnabled());
    EXPECT_FALSE(w->bnPreview->isEnabled());
    EXPECT_TRUE(skinApplied());
    w->Form_Load();  // the set-up runs once
    EXPECT_EQ(order.size(), 6);
}

TEST_F(MainWindowTest, AFailingSetUpStepIsReportedAndTheWindowStaysUsable)
{
    bool columnsApplied = false;
    w->hooks.restoreSettings = [](MainWindow&) {
        raiseError(kErrTypeMismatch, QStringLiteral("Type mismatch"));
    };
    w->hooks.applyColumnBoxes = [&](MainWindow&) { columnsApplied = true; };
    w->Form_Load();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.Form_Load")));
    EXPECT_FALSE(columnsApplied);  // the failing part stops there
    // ... but the window still gets a consistent first mode and its sizes.
    EXPECT_FALSE(w->bnPreview->isEnabled());
    EXPECT_FALSE(w->bnLoadFileList->isEnabled());
    EXPECT_GE(w->minimumWidth(), minTrackingPixels(13940, screenTwipsPerPixelX()));
}

TEST_F(MainWindowTest, BusyModesShowOneWaitCursorAndTheNextModeRemovesIt)
{
    w->Form_Load();
    w->setMode(UiMode::Busy);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(w->TabControl2->isEnabled());
    EXPECT_FALSE(w->Frame3->isEnabled());
    EXPECT_FALSE(w->fileListPanel()->gridView()->isEnabled());
    EXPECT_FALSE(groupByList(*w)->isEnabled());
    EXPECT_FALSE(w->patternEditor()->isEnabled());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("counterOptions"))->isEnabled());
    // The text pane is not part of the group, nor the grouping's label.
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("noOptionsPane"))->isEnabled());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("groupByLabel"))->isEnabled());
    EXPECT_TRUE(w->bnCancel->isEnabled());
    EXPECT_TRUE(w->bnWideFileList->isEnabled());
    EXPECT_TRUE(w->bnAbout->isEnabled());
    w->setMode(UiMode::Renaming);
    w->setMode(UiMode::Undoing);
    EXPECT_EQ(w->StatusBarPane1->text(), QStringLiteral("Renaming "));
    EXPECT_FALSE(w->ProgressBarPane1->isHidden());
    EXPECT_FALSE(w->paneStretched(w->StatusBarPane0));
    w->setMode(UiMode::UndoDone);
    // One restore was enough: nothing stacked.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->bnCancel->isEnabled());
    EXPECT_TRUE(w->TabControl2->isEnabled());
}

TEST_F(MainWindowTest, PreviewReadyRecreatesTheProgressFlags)
{
    QStringListModel model({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    w->setGridModel(&model);
    w->Form_Load();
    w->runSession.processedFlags = {7, 7};
    w->ProgressBarPane1->setRange(0, 10);
    w->ProgressBarPane1->setValue(6);
    w->setMode(UiMode::PreviewReady);
    EXPECT_EQ(w->runSession.processedFlags, std::vector<int32_t>(4, 0));
    EXPECT_EQ(w->ProgressBarPane1->value(), 0);
    EXPECT_TRUE(w->bnRename->isEnabled());
    w->hooks.gridRecordCount = [](MainWindow&) { return 2; };
    w->setMode(UiMode::PreviewReady);
    EXPECT_EQ(w->runSession.processedFlags.size(), 2u);
    w->setGridModel(nullptr);
}

TEST_F(MainWindowTest, RenameDoneKeepsTheProgressWhereTheRunLeftIt)
{
    w->Form_Load();
    w->setMode(UiMode::Renaming);
    w->ProgressBarPane1->setRange(0, 10);
    w->ProgressBarPane1->setValue(10);
    w->ProgressBarPane1->setVisible(true);
    w->setMode(UiMode::RenameDone);
    EXPECT_EQ(w->ProgressBarPane1->value(), 10);
    EXPECT_TRUE(w->ProgressBarPane1->isHidden());
    EXPECT_TRUE(w->bnUndo->isEnabled());
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_FALSE(w->bnPreview->isEnabled());
}

TEST_F(MainWindowTest, ModesOutsideTheTableChangeNothing)
{
    w->Form_Load();
    w->setMode(UiMode::RenameStopped);
    w->StatusBarPane1->setText(QStringLiteral("Renaming "));
    auto snapshot = [&] {
        QList<bool> s;
        for (QWidget* c : std::initializer_list<QWidget*>{w->bnLoadFileList, w->bnPreview, w->bnRename, w->bnUndo,
                                                          w->bnCancel, w->TabControl2,
                                                          w->fileListPanel()->gridView()})
            s << c->isEnabled();
        return std::make_pair(s, w->StatusBarPane1->text());
    };
    const auto before = snapshot();
    w->setMode(UiMode(12));
    w->setMode(UiMode(-1));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowTest, TypingASourceFolderAfterARenameSwitchesToModeOne)
{
    w->Form_Load();
    w->setMode(UiMode::RenameDone);
    w->fdSourceFolder->setText(QStringLiteral("/other/"));
    EXPECT_TRUE(w->bnLoadFileList->isEnabled());
    EXPECT_FALSE(w->bnPreview->isEnabled());
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_FALSE(w->bnUndo->isEnabled());
}

TEST_F(MainWindowTest, CancelSetsTheCancelFlag)
{
    w->Form_Load();
    w->show();
    w->setMode(UiMode::Renaming);
    ASSERT_TRUE(w->bnCancel->isEnabled());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->bnCancel->setFocus();
    ASSERT_TRUE(w->bnCancel->hasFocus());
    QTest::mouseClick(w->bnCancel, Qt::LeftButton);
    EXPECT_TRUE(gCancel);
    // The focus goes to the hidden focus button, away from Cancel.
    EXPECT_TRUE(w->Command5->hasFocus());
    w->setMode(UiMode::RenameStopped);
}

TEST_F(MainWindowTest, CommandButtonsReportTheirErrorsAndTheWindowGoesOn)
{
    w->hooks.loadFileList = [](MainWindow&) { raiseError(kErrPathNotFound, QStringLiteral("Path not found")); };
    int previews = 0;
    w->hooks.preview = [&](MainWindow&) { ++previews; };
    w->show();
    QTest::mouseClick(w->bnLoadFileList, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnLoadFileList_Click")));
    QTest::mouseClick(w->bnPreview, Qt::LeftButton);
    EXPECT_EQ(previews, 1);
}

TEST_F(MainWindowTest, SkinSwitchesTheProgramsOwnLookOnAndOff)
{
    w->Form_Load();
    w->chEnableSkin->setChecked(true);
    EXPECT_TRUE(skinApplied());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    w->chEnableSkin->setChecked(false);
    EXPECT_FALSE(skinApplied());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(MainWindowTest, ChangedRulesInTheEditorOrTheFileListMakeRenameWait)
{
    MainWindow::installRuleEditorHooks(w->hooks);
    w->Form_Load();
    w->show();
    const auto previewDone = [&] {
        gRulesChanged = false;
        w->bnRename->setEnabled(true);
    };
    // A move in the pattern strip.
    previewDone();
    QTest::mouseClick(w->patternEditor()->findChild<QPushButton*>(QStringLiteral("moveLeftButton")), Qt::LeftButton);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(w->bnRename->isEnabled());
    // An edit in the selected item's pane (the extension's).
    previewDone();
    w->findChild<QWidget*>(QStringLiteral("extensionOptions"))->findChild<QComboBox*>(QStringLiteral("caseList"))
        ->setCurrentIndex(2);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(w->bnRename->isEnabled());
    // An entry of an insert menu.
    previewDone();
    brindle::test::chooseInNextMenu(QStringLiteral("- (dash)"));
    QTest::mouseClick(w->patternEditor()->findChild<QPushButton*>(QStringLiteral("insertRightButton")), Qt::LeftButton);
    EXPECT_EQ(w->patternEditor()->pattern().size(), 4u);
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(w->bnRename->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
