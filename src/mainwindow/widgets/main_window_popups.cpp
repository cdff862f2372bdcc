// The popup commands and the file grid's controls: the one handler of every
// menu entry, the grid's context menu and row events, the column boxes and
// the grouping list, the "Conflicts..." button and the output folder page.
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

#include "app/error.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "filelist/check_marks.h"
#include "filelist/file_row.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_mask.h"
#include "mainwindow/widgets/main_window.h"
#include "renaming/widgets/conflict_options_dialog.h"
#include "renaming/widgets/output_folder_pane.h"

namespace brindle {

void MainWindow::CommandBars1_Execute(int id)
{
    PopupCommands(*this).CommandBars1_Execute(id);
}

QString MainWindow::selectedRowPath() const { return gridView_ ? gridView_->selectedRowPath() : QString(); }

void MainWindow::runCheckCommand(CheckCommand command)
{
    FileGridView* view = gridView_;
    if (!view || !view->grid())
        return;
    FileGrid& grid = *view->grid();
    const CheckContext ctx{[this] { bnRename->setEnabled(false); }};
    const std::vector<int> rows =
        displayRowsOf(grid, view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList());
    DialogMaskAsker asker(this);
    switch (command) {
    case CheckCommand::None: break;
    case CheckCommand::InvertSelection: InvertSelection(grid, ctx); break;
    case CheckCommand::CheckAll: CheckAll(grid, ctx); break;
    case CheckCommand::UnCheckAll: UnCheckAll(grid, ctx); break;
    case CheckCommand::CheckAllInGroup: CheckAllInGroup(grid, rows, ctx); break;
    case CheckCommand::InvertSelectionInGroup: InvertSelectionInGroup(grid, rows, ctx); break;
    case CheckCommand::UnCheckAllInGroup: UnCheckAllInGroup(grid, rows, ctx); break;
    case CheckCommand::CheckByMask: CheckByMask(grid, asker, ctx); break;
    case CheckCommand::UnCheckByMask: UnCheckByMask(grid, asker, ctx); break;
    case CheckCommand::CheckByMaskInGroup: CheckByMaskInGroup(grid, rows, asker, ctx); break;
    case CheckCommand::UnCheckByMaskInGroup: UnCheckByMaskInGroup(grid, rows, asker, ctx); break;
    }
}

FileGridView* MainWindow::fileGridView() const { return gridView_; }

void MainWindow::setFileGridView(FileGridView* view)
{
    if (gridView_ == view)
        return;
    if (gridView_)
        disconnect(gridView_, nullptr, this, nullptr);
    gridView_ = view;
    if (!view)
        return;
    // Counters count rows in display order: only with a counter in the
    // pattern does a new order or grouping make the preview stale.
    view->setPatternHasCounter([this] {
        for (int i = 0; i < tabConstructor->count(); ++i)
            if (tabConstructor->tabData(i).isValid() && tabConstructor->tabData(i).toInt() == kItemCounter)
                return true;
        return false;
    });
    // The view has set gSettingsChanged (a check box clicked, a new order).
    view->setRulesChangedHandler([this] { bnRename->setEnabled(false); });
    connect(view, &FileGridView::commandChosen, this, &MainWindow::CommandBars1_Execute);
    connect(view, &FileGridView::rowDoubleClicked, this, [](const QString& path) {
        eventGuard("Form1.ReportControl1_RowDblClick(Row,Item)", [&] { return errValues(path); },
                   [&] { OpenInExplorerList(path); });
    });
    // The view starts as the boxes and the list stand.
    applyColumnBoxes();
    if (view->groupingIndex() != std::max(0, cmbGroupBy->currentIndex()))
        view->setGroupingIndex(cmbGroupBy->currentIndex());
}

void MainWindow::connectGridControls()
{
    connect(chColumnPath, &QCheckBox::toggled, this, &MainWindow::chColumnPath_Click);
    connect(chColumnSize, &QCheckBox::toggled, this, &MainWindow::chColumnSize_Click);
    connect(chColumnType, &QCheckBox::toggled, this, &MainWindow::chColumnType_Click);
    connect(chColumnDate, &QCheckBox::toggled, this, &MainWindow::chColumnDate_Click);
    connect(cmbGroupBy, &QComboBox::currentIndexChanged, this, &MainWindow::cmbGroupBy_Click);
    connect(Command4, &QPushButton::clicked, this, &MainWindow::Command4_Click);
    // When the output page's controls belong to an OutputFolderPane, the
    // pane runs their handlers; running them here too would browse twice.
    if (!findChild<OutputFolderPane*>()) {
        connect(cmbDestination, &QComboBox::currentIndexChanged, this, &MainWindow::cmbDestination_Click);
        connect(bnDestination, &QPushButton::clicked, this, &MainWindow::bnDestination_Click);
    }
    // A grid view built with the window is wired at once; one built later
    // is handed over through setFileGridView.
    if (auto* view = findChild<FileGridView*>())
        setFileGridView(view);
}

void MainWindow::applyColumnBoxes()
{
    chColumnPath_Click();
    chColumnSize_Click();
    chColumnType_Click();
    chColumnDate_Click();
}

void MainWindow::columnBoxClicked(QCheckBox* box, int item)
{
    // The view reports its own errors under the box's handler name.
    if (gridView_)
        gridView_->setColumnSwitch(item, box->isChecked() ? 1 : 0);
}

void MainWindow::chColumnPath_Click() { columnBoxClicked(chColumnPath, ItemPath); }
void MainWindow::chColumnSize_Click() { columnBoxClicked(chColumnSize, ItemSize); }
void MainWindow::chColumnType_Click() { columnBoxClicked(chColumnType, ItemType); }
void MainWindow::chColumnDate_Click() { columnBoxClicked(chColumnDate, ItemDate); }

void MainWindow::cmbGroupBy_Click()
{
    // The view regroups, then marks the rules changed when a counter counts
    // the rows; it reports its own errors.
    if (gridView_)
        gridView_->setGroupingIndex(cmbGroupBy->currentIndex());
}

void MainWindow::Command4_Click()
{
    eventGuard("Form1.Command4_Click", [&] {
        // The stored options are the ones the next run reads; OK stores the new ones.
        ConflictOptions options = loadConflictOptions(settingsStore());
        ::brindle::Command4_Click(options, this);
    });
}

void MainWindow::cmbDestination_Click()
{
    eventGuard("Form1.cmbDestination_Click", [&] {
        showDestinationControls(cmbDestination->currentIndex(), fdDestination, bnDestination,
                                chDestinationSubfolders, fdSourceFolder);
    });
}

void MainWindow::bnDestination_Click()
{
    eventGuard("Form1.bnDestination_Click", [&] { browseOutputFolder(fdSourceFolder, fdDestination); });
}

}  // namespace brindle
