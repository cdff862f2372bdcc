#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/settings_store.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_mask.h"
#include "renaming/widgets/conflict_options_dialog.h"
#include "rule_editor_fixture.h"
#include "support/recording_desktop.h"

using namespace brindle;
using brindle::test::answerNextDialog;
using brindle::test::RecordingDesktop;

namespace {

QAction* actionWithId(QMenu* menu, int id)
{
    for (QAction* a : menu->actions())
        if (commandIdOf(a) == id)
            return a;
    return nullptr;
}

// The main window with its grid holding five real files in two folders and of two
// types, in this record order: a/b.jpg, a/a.txt, b/c.jpg, b/d.txt, b/e.txt.
class GridCommandsTest : public brindle::test::RuleEditorTest {
protected:
    void SetUp() override
    {
        RuleEditorTest::SetUp();
        load();
        view = w->ReportControl1;
        grid = w->fileGrid;
        ASSERT_EQ(w->fileGridView(), view);  // its menu and row events are the window's
        const LocalStamp d = LocalStamp::fromParts(2015, 3, 12, 9, 5, 7);
        for (const char* rel : {"a/b.jpg", "a/a.txt", "b/c.jpg", "b/d.txt", "b/e.txt"}) {
            const QFileInfo file(dir.write(QString::fromLatin1(rel)));
            grid->AddRecord(file.dir().dirName(), file.path() + QLatin1Char('/'), file.fileName(), d, 1,
                            file.suffix() == QStringLiteral("jpg") ? QStringLiteral("JPEG image")
                                                                  : QStringLiteral("Text"));
        }
        grid->redisplay();
        for (QCheckBox* c : {w->chColumnPath, w->chColumnSize, w->chColumnType, w->chColumnDate})
            c->setChecked(true);
        QCoreApplication::processEvents();
        previewDone();
    }

    std::vector<bool> checks() const
    {
        std::vector<bool> out;
        for (int r = 0; r < grid->recordCount(); ++r)
            out.push_back(grid->record(r).checked);
        return out;
    }
    void selectRecord(int record)
    {
        view->selectionModel()->select(grid->indexOfRecord(record),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The user picks the entry from the menu of a right click on the row.
    void runFromMenu(const QModelIndex& row, int id)
    {
        const std::unique_ptr<QMenu> menu = view->buildContextMenu(row);
        QAction* a = actionWithId(menu.get(), id);
        ASSERT_NE(a, nullptr) << id;
        a->trigger();
    }
    // Where a click on the record's item lands, scrolled into view first.
    QPoint centre(int record, int item)
    {
        const QModelIndex index = grid->indexOfRecord(record, item);
        view->scrollTo(index);
        return view->visualRect(index).center();
    }
    QString fileOf(int record) const { return grid->record(record).path + grid->record(record).sourceName; }

    FileGridView* view = nullptr;
    FileGrid* grid = nullptr;
};

}  // namespace

TEST_F(GridCommandsTest, ARightClickedRowsMenuRunsACheckCommandAndRenameWaits)
{
    // The menu a right click on the third row opens; the user picks "Uncheck all".
    const std::unique_ptr<QMenu> menu = view->buildContextMenu(grid->indexOfRecord(2, ItemSourceName));
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Check all", "Check by mask", "Uncheck all", "Uncheck by mask",
                                     "Invert selection", "Open in Explorer", "Execute", "Properties"}));
    actionWithId(menu.get(), 105)->trigger();
    EXPECT_EQ(checks(), std::vector<bool>(5, false));
    EXPECT_TRUE(renameWaitsForPreview());

    previewDone();
    grid->setChecked(1, true);
    runFromMenu(grid->indexOfRecord(0), 101);  // "Invert selection"
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_TRUE(renameWaitsForPreview());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridCommandsTest, CheckByMaskAsksForTheMaskAndACancelChangesNothing)
{
    runFromMenu(grid->indexOfRecord(0), 105);
    previewDone();
    answerNextDialog<FileListMask>([](FileListMask& d) {
        d.findChild<QLineEdit*>(QStringLiteral("maskEdit"))->setText(QStringLiteral("*.txt"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    runFromMenu(grid->indexOfRecord(0), 112);
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_TRUE(renameWaitsForPreview());
    EXPECT_EQ(gLastMask, QStringLiteral("*.txt"));

    previewDone();
    answerNextDialog<FileListMask>([](FileListMask& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    runFromMenu(grid->indexOfRecord(0), 113);
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_FALSE(gSettingsChanged);
    EXPECT_TRUE(w->bnRename->isEnabled());
    gLastMask = QStringLiteral("*.*");
}

TEST_F(GridCommandsTest, InGroupCommandsActOnTheSelectedRowsGroup)
{
    w->cmbGroupBy->setCurrentIndex(2);  // "Type"
    ASSERT_EQ(grid->grouping(), GroupBy::Type);
    selectRecord(2);  // c.jpg
    runFromMenu(grid->indexOfRecord(2), 111);  // "Uncheck all in group"
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    runFromMenu(grid->indexOfRecord(2), 110);  // "Invert selection in group"
    EXPECT_EQ(checks(), std::vector<bool>(5, true));

    w->cmbGroupBy->setCurrentIndex(0);  // the in-group entries leave the menu
    const std::unique_ptr<QMenu> menu = view->buildContextMenu(grid->indexOfRecord(2));
    EXPECT_EQ(actionWithId(menu.get(), 109), nullptr);
    EXPECT_NE(actionWithId(menu.get(), 102), nullptr);
}

TEST_F(GridCommandsTest, RowCommandsOpenTheSelectedRowsFile)
{
    RecordingDesktop desktop;
    selectRecord(1);
    runFromMenu(grid->indexOfRecord(1), 107);
    runFromMenu(grid->indexOfRecord(1), 106);
    runFromMenu(grid->indexOfRecord(1), 108);
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("open"), fileOf(1)},
                                                              {QStringLiteral("show"), fileOf(1)},
                                                              {QStringLiteral("properties"), fileOf(1)}}));
    EXPECT_FALSE(gSettingsChanged);  // they change no rule

    // With only a group row selected there is no file: nothing reaches the desktop.
    w->cmbGroupBy->setCurrentIndex(1);
    view->selectionModel()->select(grid->indexOfGroup(0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w->CommandBars1_Execute(106);
    EXPECT_EQ(desktop.calls.size(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridCommandsTest, DoubleClickShowsTheRowsFileInTheFileManager)
{
    RecordingDesktop desktop;
    const QPoint at = centre(3, ItemSourceName);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("show"), fileOf(3)}}));
}

TEST_F(GridCommandsTest, ACheckBoxClickMarksTheRulesChanged)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(2, ItemCheck));
    EXPECT_FALSE(grid->record(2).checked);
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(GridCommandsTest, ANewGroupingOrOrderMakesThePreviewStaleOnlyWithACounter)
{
    w->cmbGroupBy->setCurrentIndex(1);
    EXPECT_FALSE(gSettingsChanged);
    EXPECT_TRUE(w->bnRename->isEnabled());
    view->header()->setSortIndicator(ItemSize, Qt::DescendingOrder);
    EXPECT_FALSE(gSettingsChanged);

    insertRight(5);  // a counter joins the pattern
    previewDone();
    w->cmbGroupBy->setCurrentIndex(2);
    EXPECT_TRUE(renameWaitsForPreview());
    previewDone();
    view->header()->setSortIndicator(ItemSize, Qt::AscendingOrder);
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(GridCommandsTest, ColumnBoxesShowAndHideTheirColumns)
{
    const std::pair<QCheckBox*, int> boxes[] = {{w->chColumnPath, ItemPath}, {w->chColumnSize, ItemSize},
                                                {w->chColumnType, ItemType}, {w->chColumnDate, ItemDate}};
    for (const auto& [box, item] : boxes) {
        EXPECT_FALSE(view->isColumnHidden(item)) << item;
        box->setChecked(false);
        EXPECT_TRUE(view->isColumnHidden(item)) << item;
        box->setChecked(true);
        EXPECT_FALSE(view->isColumnHidden(item)) << item;
    }
    w->chColumnSize->setChecked(false);
    EXPECT_FALSE(view->isColumnHidden(ItemSourceName));
    EXPECT_EQ(grid->record(0).size, 1);  // the rows keep their values
}

TEST_F(GridCommandsTest, TheConflictsButtonStoresTheChoiceAndShowsItNextTime)
{
    answerNextDialog<ConflictOptionsDialog>([](ConflictOptionsDialog& d) {
        auto* addNumberBox = d.findChild<QCheckBox*>(QStringLiteral("addNumberBox"));
        EXPECT_TRUE(addNumberBox->isChecked());
        QTest::mouseClick(addNumberBox, Qt::LeftButton);
        d.findChild<QLineEdit*>(QStringLiteral("numberLeftEdit"))->setText(QStringLiteral("("));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    w->Command4->click();
    EXPECT_EQ(settingsStore().read(QStringLiteral("Conflicts"), QStringLiteral("AddNumber")), QStringLiteral("0"));
    EXPECT_EQ(settingsStore().read(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft")), QStringLiteral("("));
    bool shownUnchecked = false;
    answerNextDialog<ConflictOptionsDialog>([&](ConflictOptionsDialog& d) {
        shownUnchecked = !d.findChild<QCheckBox*>(QStringLiteral("addNumberBox"))->isChecked() &&
                         d.findChild<QLineEdit*>(QStringLiteral("numberLeftEdit"))->text() == QStringLiteral("(");
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    w->Command4->click();
    EXPECT_TRUE(shownUnchecked);
}

TEST_F(GridCommandsTest, TheOutputFolderPageShowsItsFieldsAndBrowsesForTheFolder)
{
    EXPECT_TRUE(w->fdDestination->isHidden());  // "Use source folder"
    EXPECT_TRUE(w->bnDestination->isHidden());
    EXPECT_TRUE(w->chDestinationSubfolders->isHidden());
    w->cmbDestination->setCurrentIndex(2);  // "Move to"
    EXPECT_FALSE(w->fdDestination->isHidden());
    EXPECT_FALSE(w->bnDestination->isHidden());
    EXPECT_FALSE(w->chDestinationSubfolders->isHidden());

    RecordingDesktop desktop;
    w->fdDestination->setText(QStringLiteral("/start"));
    desktop.browseAnswer = dir.file(QStringLiteral("out"));
    gBrowseTarget = 0;
    w->bnDestination->click();
    EXPECT_EQ(gBrowseTarget, 1);
    EXPECT_EQ(w->fdDestination->text(), dir.file(QStringLiteral("out/")));
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0].what, QStringLiteral("browse"));
    EXPECT_EQ(desktop.calls[0].path, QStringLiteral("/start"));

    desktop.browseAnswer.clear();  // cancelled
    w->bnDestination->click();
    EXPECT_EQ(w->fdDestination->text(), dir.file(QStringLiteral("out/")));
    gBrowseTarget = 0;
}
