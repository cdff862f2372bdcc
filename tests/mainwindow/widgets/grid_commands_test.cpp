// The window's own file list and pattern editor driven as a user does: a
// right click on a row and an entry picked in the menu that opens, the
// column boxes and the grouping list, the Conflicts button, the output
// folder page.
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
#include "filelist/widgets/mask_dialog.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"
#include "naming/widgets/conflict_options_dialog.h"
#include "renaming/widgets/output_folder_pane.h"
#include "naming/widgets/pattern_editor.h"
#include "support/file_list_menu.h"
#include "support/recording_desktop.h"
#include "support/widgets/ui_answers.h"

using namespace brindle;
using brindle::test::answerNextDialog;
using brindle::test::chooseInNextMenu;
using brindle::test::rightClickRow;
using brindle::test::fileListMenuTexts;
using brindle::test::RecordingDesktop;

namespace {

// The main window, set up with its pattern editor and file list, with its grid
// holding five real files in two folders and of two types, in this record
// order: a/b.jpg, a/a.txt, b/c.jpg, b/d.txt, b/e.txt.
class GridCommandsTest : public brindle::test::MainWindowTest {
protected:
    // Runs the base fixture's SetUp first so that w exists, then sets up and shows the window and
    // processes the pending events. Only after that are the panel's view and the window's grid
    // read.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w->setUp();
        w->show();
        QCoreApplication::processEvents();
        view = w->fileListPanel()->gridView();
        grid = w->fileGrid();
        ASSERT_EQ(view->grid(), grid);  // the window's grid is the one the panel shows
        // All five records share this one date and a size of 1, so only folder, name and type tell
        // them apart.
        const LocalStamp d = LocalStamp::fromParts(2015, 3, 12, 9, 5, 7);
        for (const char* rel : {"a/b.jpg", "a/a.txt", "b/c.jpg", "b/d.txt", "b/e.txt"}) {
            // QFileInfo splits the written path: for "a/b.jpg" the folder name is "a", the folder
            // path gets a trailing '/' (".../a/"), and the file name is "b.jpg".
            const QFileInfo file(dir.write(QString::fromLatin1(rel)));
            // The type text comes from the suffix ("jpg" gives "JPEG image", anything else
            // "Text"), which gives two groups when grouping by Type: records 0 and 2, and records
            // 1, 3 and 4.
            grid->appendRecord(file.dir().dirName(), file.path() + QLatin1Char('/'), file.fileName(), d, 1,
                            file.suffix() == QStringLiteral("jpg") ? QStringLiteral("JPEG image")
                                                                  : QStringLiteral("Text"));
        }
        // The tests start from an ungrouped list (a first start groups by
        // Path), as after the user picks "None".
        groupByList()->setCurrentIndex(0);
        // The grid is redisplayed once the records and the grouping are in place.
        grid->redisplay();
        // Every optional column starts shown, which the column-box test relies on.
        for (const char* box : {"pathColumnBox", "sizeColumnBox", "typeColumnBox", "dateColumnBox"})
            columnBox(box)->setChecked(true);
        QCoreApplication::processEvents();
        // Clears whatever mark the setup steps left, so each test starts with Rename usable.
        previewDone();
    }

    // Finds the box by object name among the panel's descendants; findChild gives nullptr when no
    // child has that name.
    QCheckBox* columnBox(const char* name) const
    {
        return w->fileListPanel()->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QComboBox* groupByList() const { return w->fileListPanel()->findChild<QComboBox*>(QStringLiteral("groupByList")); }
    QPushButton* editorButton(const char* name) const
    {
        return w->patternEditor()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Clears the rules-changed mark, as a completed preview does.
    void previewDone()
    {
        // gRulesChanged is global, so the fixture resets it here rather than through a real
        // preview.
        gRulesChanged = false;
        renameButton()->setEnabled(true);
    }
    // Both halves must hold: a command that marks the rules changed must also have disabled
    // Rename.
    bool renameWaitsForPreview() const { return gRulesChanged && !renameButton()->isEnabled(); }

    // Listed in record order, not display order, so the expectations index the five records in the
    // order SetUp appended them.
    std::vector<bool> checks() const
    {
        std::vector<bool> out;
        for (int r = 0; r < grid->recordCount(); ++r)
            out.push_back(grid->record(r).checked);
        return out;
    }
    void selectRecord(int record)
    {
        // ClearAndSelect with Rows replaces any earlier selection with the whole row, which is
        // what the in-group and row commands read.
        view->selectionModel()->select(grid->indexOfRecord(record),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The user picks the entry in the menu of a right click on the row.
    void runFromMenu(const QModelIndex& row, const char* entry, QStringList* entries = nullptr)
    {
        // The answer is queued before the right click because the menu opens during rightClickRow.
        // When entries is given, it is filled with the menu's texts.
        chooseInNextMenu(QString::fromLatin1(entry), entries);
        rightClickRow(view, row);
    }
    // Where a click on the record's item lands, scrolled into view first.
    QPoint centre(int record, int item)
    {
        // The view scrolls first, so the rectangle is a point inside the viewport that a click can
        // reach.
        const QModelIndex index = grid->indexOfRecord(record, item);
        view->scrollTo(index);
        return view->visualRect(index).center();
    }
    // folderPath already ends in '/', so plain concatenation gives the full path, e.g. ".../a/" +
    // "a.txt" for record 1.
    QString fileOf(int record) const { return grid->record(record).folderPath + grid->record(record).sourceName; }

    // Both pointers are set in SetUp and point into the window; the fixture does not own them.
    FileGridView* view = nullptr;
    FileGrid* grid = nullptr;
};

}  // namespace

TEST_F(GridCommandsTest, ARightClickedRowsMenuRunsACheckCommandAndRenameWaits)
{
    // The menu a right click on the third row opens; the user picks "Uncheck all".
    QStringList entries;
    // Record 2 is c.jpg, the third row of the ungrouped list. "Uncheck all" clears all five
    // records whichever row was clicked.
    runFromMenu(grid->indexOfRecord(2, ItemSourceName), "Uncheck all", &entries);
    EXPECT_EQ(entries, fileListMenuTexts(0, true));
    EXPECT_EQ(checks(), std::vector<bool>(5, false));
    EXPECT_TRUE(renameWaitsForPreview());

    previewDone();
    // Record 1 is checked again, so the invert turns {false, true, false, false, false} into
    // {true, false, true, true, true}.
    grid->setChecked(1, true);
    runFromMenu(grid->indexOfRecord(0), "Invert selection");
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_TRUE(renameWaitsForPreview());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridCommandsTest, CheckByMaskAsksForTheMaskAndACancelChangesNothing)
{
    runFromMenu(grid->indexOfRecord(0), "Uncheck all");
    previewDone();
    // The dialog's answer is queued before the menu entry that opens it. "*.txt" matches records
    // 1, 3 and 4.
    answerNextDialog<MaskDialog>([](MaskDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("maskEdit"))->setText(QStringLiteral("*.txt"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    runFromMenu(grid->indexOfRecord(0), "Check by mask");
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_TRUE(renameWaitsForPreview());
    // The mask typed into the dialog is kept in gLastMask.
    EXPECT_EQ(gLastMask, QStringLiteral("*.txt"));

    previewDone();
    answerNextDialog<MaskDialog>([](MaskDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    // A cancelled dialog leaves the checks as they were and sets no rules mark.
    runFromMenu(grid->indexOfRecord(0), "Uncheck by mask");
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_FALSE(gRulesChanged);
    EXPECT_TRUE(renameButton()->isEnabled());
    // gLastMask is global, so it is set back here for the tests that follow.
    gLastMask = QStringLiteral("*.*");
}

TEST_F(GridCommandsTest, InGroupCommandsActOnTheSelectedRowsGroup)
{
    // Under Type, c.jpg shares its group with b.jpg. Unchecking in that group clears records 0 and
    // 2, and the invert then checks both again.
    groupByList()->setCurrentIndex(2);  // "Type"
    ASSERT_EQ(grid->grouping(), GroupBy::Type);
    selectRecord(2);  // c.jpg
    runFromMenu(grid->indexOfRecord(2), "Uncheck all in group");
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    runFromMenu(grid->indexOfRecord(2), "Invert selection in group");
    EXPECT_EQ(checks(), std::vector<bool>(5, true));

    // Index 0 is the ungrouped list.
    groupByList()->setCurrentIndex(0);  // the in-group entries leave the menu
    QStringList entries;
    // No entry is named, so the call only collects the menu's texts.
    runFromMenu(grid->indexOfRecord(2), "", &entries);
    EXPECT_FALSE(entries.contains(QStringLiteral("Check all in group")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Check all")));
}

TEST_F(GridCommandsTest, RowCommandsOpenTheSelectedRowsFile)
{
    // While this object lives, the window's desktop requests are recorded in its calls list.
    RecordingDesktop desktop;
    selectRecord(1);
    runFromMenu(grid->indexOfRecord(1), "Execute");
    runFromMenu(grid->indexOfRecord(1), "Open in Explorer");
    runFromMenu(grid->indexOfRecord(1), "Properties");
    // Each entry maps to one call kind for record 1 (a/a.txt): Execute to "open", Open in Explorer
    // to "show", Properties to "properties".
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("open"), fileOf(1)},
                                                              {QStringLiteral("show"), fileOf(1)},
                                                              {QStringLiteral("properties"), fileOf(1)}}));
    EXPECT_FALSE(gRulesChanged);  // they change no rule

    // With only a group row selected there is no file: nothing reaches the desktop.
    groupByList()->setCurrentIndex(1);
    view->selectionModel()->select(grid->indexOfGroup(0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The action is triggered directly, so the count staying at 3 shows that the action itself
    // refuses a group row.
    w->fileListPanel()->findChild<QAction*>(QStringLiteral("openInFileManagerAction"))->trigger();
    EXPECT_EQ(desktop.calls.size(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridCommandsTest, DoubleClickShowsTheRowsFileInTheFileManager)
{
    RecordingDesktop desktop;
    // The first click selects the row and the double click then asks for "show" on b/d.txt, record
    // 3.
    const QPoint at = centre(3, ItemSourceName);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("show"), fileOf(3)}}));
}

TEST_F(GridCommandsTest, ACheckBoxClickMarksTheRulesChanged)
{
    // Record 2 starts checked, so one click on its check box unchecks it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(2, ItemCheck));
    EXPECT_FALSE(grid->record(2).checked);
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(GridCommandsTest, ANewGroupingOrOrderMakesThePreviewStaleOnlyWithACounter)
{
    // With no counter in the pattern, neither a new grouping nor a new sort order marks the rules
    // changed.
    groupByList()->setCurrentIndex(1);
    EXPECT_FALSE(gRulesChanged);
    EXPECT_TRUE(renameButton()->isEnabled());
    // Sorting by size, descending.
    view->header()->setSortIndicator(ItemSize, Qt::DescendingOrder);
    EXPECT_FALSE(gRulesChanged);

    // A counter joins the pattern.
    chooseInNextMenu(QStringLiteral("<Counter>"));
    QTest::mouseClick(editorButton("insertRightButton"), Qt::LeftButton);
    EXPECT_TRUE(renameWaitsForPreview());
    previewDone();
    // With a counter, both a new grouping and a new sort order make the preview stale.
    groupByList()->setCurrentIndex(2);
    EXPECT_TRUE(renameWaitsForPreview());
    previewDone();
    view->header()->setSortIndicator(ItemSize, Qt::AscendingOrder);
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(GridCommandsTest, ColumnBoxesShowAndHideTheirColumns)
{
    // Each box is paired with the column it controls.
    const std::pair<QCheckBox*, int> boxes[] = {{columnBox("pathColumnBox"), ItemPath},
                                                {columnBox("sizeColumnBox"), ItemSize},
                                                {columnBox("typeColumnBox"), ItemType},
                                                {columnBox("dateColumnBox"), ItemDate}};
    for (const auto& [box, item] : boxes) {
        EXPECT_FALSE(view->isColumnHidden(item)) << item;
        box->setChecked(false);
        EXPECT_TRUE(view->isColumnHidden(item)) << item;
        box->setChecked(true);
        EXPECT_FALSE(view->isColumnHidden(item)) << item;
    }
    // Hiding one column leaves the name column shown and the record's size value unchanged.
    columnBox("sizeColumnBox")->setChecked(false);
    EXPECT_FALSE(view->isColumnHidden(ItemSourceName));
    EXPECT_EQ(grid->record(0).size, 1);  // the rows keep their values
}

TEST_F(GridCommandsTest, TheConflictsButtonStoresTheChoiceAndShowsItNextTime)
{
    // The dialog opens with "add number" checked; the click unchecks it and "(" is typed as the
    // left mark.
    answerNextDialog<ConflictOptionsDialog>([](ConflictOptionsDialog& d) {
        auto* addNumberBox = d.findChild<QCheckBox*>(QStringLiteral("addNumberBox"));
        EXPECT_TRUE(addNumberBox->isChecked());
        QTest::mouseClick(addNumberBox, Qt::LeftButton);
        d.findChild<QLineEdit*>(QStringLiteral("numberLeftEdit"))->setText(QStringLiteral("("));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    QTest::mouseClick(editorButton("conflictsButton"), Qt::LeftButton);
    // The unchecked box is stored as "0" under the Conflicts section.
    EXPECT_EQ(settingsStore().read(QStringLiteral("Conflicts"), QStringLiteral("AddNumber")), QStringLiteral("0"));
    EXPECT_EQ(settingsStore().read(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft")), QStringLiteral("("));
    bool shownUnchecked = false;
    // The second opening must show the stored values; it is cancelled so nothing is written again.
    answerNextDialog<ConflictOptionsDialog>([&](ConflictOptionsDialog& d) {
        shownUnchecked = !d.findChild<QCheckBox*>(QStringLiteral("addNumberBox"))->isChecked() &&
                         d.findChild<QLineEdit*>(QStringLiteral("numberLeftEdit"))->text() == QStringLiteral("(");
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    QTest::mouseClick(editorButton("conflictsButton"), Qt::LeftButton);
    EXPECT_TRUE(shownUnchecked);
}

TEST_F(GridCommandsTest, TheOutputFolderPageShowsItsFieldsAndBrowsesForTheFolder)
{
    auto* browseOutputButton = control<QPushButton>("browseOutputButton");
    auto* createSubfoldersBox = control<QCheckBox>("createSubfoldersBox");
    EXPECT_TRUE(outputFolderEdit()->isHidden());  // "Use source folder"
    EXPECT_TRUE(browseOutputButton->isHidden());
    EXPECT_TRUE(createSubfoldersBox->isHidden());
    // Index 2 is "Move to", which shows the three output folder controls.
    destinationList()->setCurrentIndex(2);  // "Move to"
    EXPECT_FALSE(outputFolderEdit()->isHidden());
    EXPECT_FALSE(browseOutputButton->isHidden());
    EXPECT_FALSE(createSubfoldersBox->isHidden());

    RecordingDesktop desktop;
    // The source and output folders differ so the test can tell which one the browse starts at.
    sourceFolderEdit()->setText(QStringLiteral("/source"));
    outputFolderEdit()->setText(QStringLiteral("/start"));
    desktop.browseAnswer = dir.file(QStringLiteral("out"));
    w->folderPages()->setCurrentWidget(w->folderPages()->outputFolderPane());
    QTest::mouseClick(browseOutputButton, Qt::LeftButton);
    // The chosen folder gets a trailing '/' appended: ".../out" becomes ".../out/".
    EXPECT_EQ(outputFolderEdit()->text(), dir.file(QStringLiteral("out/")));
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0].what, QStringLiteral("browse"));
    EXPECT_EQ(desktop.calls[0].path, QStringLiteral("/start"));  // the output folder, not the source

    // An empty answer stands for a cancelled browse, which keeps both the text and the run
    // destination with its Move mode.
    desktop.browseAnswer.clear();  // cancelled
    QTest::mouseClick(browseOutputButton, Qt::LeftButton);
    EXPECT_EQ(outputFolderEdit()->text(), dir.file(QStringLiteral("out/")));
    EXPECT_EQ(w->folderPages()->runDestination().outputFolder, dir.file(QStringLiteral("out/")));
    EXPECT_EQ(w->folderPages()->runDestination().outputMode, OutputMode::Move);
}
