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
#include "main_window_fixture.h"
#include "mainwindow/widgets/skin.h"

using namespace brindle;
using brindle::test::MainWindowTest;

namespace {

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
        {"lblFontContainer", "FONT CONTAINER!!!!!!!"}, {"fraConstructor", "New file name constructor"},
        {"pbFileName", "Source file name options"}, {"pbExt", "File extension options"},
        {"pbParentFolderName", "Parent folder name options"}, {"pbFileDate", "File date options"},
        {"pbTodayDate", "Today's date options"}, {"pbCounter", "Counter options"}, {"pbDot", "No options available"},
        {"bnLoadFileList", "Prepare file list"}, {"bnPreview", "Preview"}, {"bnRename", "Rename"},
        {"bnUndo", "Undo"}, {"bnCancel", "Cancel"}, {"bnWideFileList", "<"}, {"Frame3", "Renaming template:"},
        {"bnSaveTemplate", "Save as..."}, {"bnDelete", "Delete"}, {"chColumnPath", "Path"}, {"chColumnSize", "Size"},
        {"chColumnType", "Type"}, {"chColumnDate", "Date"}, {"Label21", "Group files by"}, {"bnAbout", "About"},
        {"vbInsertLeft", "Insert left"}, {"bnInsertRight", "Insert right"}, {"bnMoveLeft", "Move left"},
        {"bnMoveRight", "Move right"}, {"bnDeletePattern", "Delete"}, {"Command4", "Conflicts..."},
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
                             "cmbDestination", "fdDestination", "tabConstructor", "cmbTemplate", "cmbGroupBy",
                             "ReportControl1", "StatusBarPane1", "ProgressBarPane1", "StatusBarPane0"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Brindle "));
    ASSERT_EQ(w->TabControl2->count(), 3);
    EXPECT_EQ(w->TabControl2->tabText(0), QStringLiteral("Source folder"));
    EXPECT_EQ(w->TabControl2->tabText(1), QStringLiteral("Output folder"));
    EXPECT_EQ(w->TabControl2->tabText(2), QStringLiteral("Settings"));
    for (QComboBox* c : {w->cmbDestination, w->cmbGroupBy, w->cmbTemplate})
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
    EXPECT_EQ(w->cmbGroupBy->count(), 3);
    EXPECT_EQ(w->cmbGroupBy->itemText(2), QStringLiteral("Type"));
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
        EXPECT_EQ(m.cmbGroupBy->count(), 3);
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
        raiseError(ERR_TYPE_MISMATCH, QStringLiteral("Type mismatch"));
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
    EXPECT_FALSE(w->ReportControl1->isEnabled());
    EXPECT_TRUE(w->pbDot->isEnabled());  // the text pane is not part of the group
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
    w->runSession.ArrProcessed = {7, 7};
    w->ProgressBarPane1->setRange(0, 10);
    w->ProgressBarPane1->setValue(6);
    w->setMode(UiMode::PreviewReady);
    EXPECT_EQ(w->runSession.ArrProcessed, std::vector<int32_t>(4, 0));
    EXPECT_EQ(w->ProgressBarPane1->value(), 0);
    EXPECT_TRUE(w->bnRename->isEnabled());
    w->hooks.gridRecordCount = [](MainWindow&) { return 2; };
    w->setMode(UiMode::PreviewReady);
    EXPECT_EQ(w->runSession.ArrProcessed.size(), 2u);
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
                                                          w->bnCancel, w->TabControl2, w->ReportControl1})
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
    w->hooks.loadFileList = [](MainWindow&) { raiseError(ERR_PATH_NOT_FOUND, QStringLiteral("Path not found")); };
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

}  // namespace
