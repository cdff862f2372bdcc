/*
 * The panel builds one check box per columnSwitches() entry, a grouping list and the file grid
 * view, and wires them to the view. It makes one QAction per command once, from
 * fileListCommandRow(). A right click builds a throwaway menu from fileListMenuEntries() for the
 * current grouping and row kind, and reuses those actions. A triggered action reaches
 * runMenuCommand, which packs the grid, lazy selection getters, a mask asker and a rules-changed
 * callback into the command's run. Changes that the view or a command report as rule changes leave
 * the panel as the rulesChanged signal.
 */
#include "filelist/widgets/file_list_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "app/error.h"
#include "app/shell.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/mask_dialog.h"

namespace brindle {

FileListPanel::FileListPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fileListPanel"));
    buildControls();
    buildMenuActions();

    // Index i lines up with columnSwitches() because buildControls pushed the boxes in that order;
    // the lambda captures the box and its item by value.
    for (size_t i = 0; i < columnBoxes_.size(); ++i) {
        QCheckBox* box = columnBoxes_[i];
        const int item = columnSwitches()[i].item;
        connect(box, &QCheckBox::toggled, this, [this, box, item] { onColumnBoxToggled(box, item); });
    }
    // Once this is connected, clearing and refilling the list in fillGroupByList can itself change
    // the current index and reach onGroupingChosen.
    connect(groupByList_, &QComboBox::currentIndexChanged, this, &FileListPanel::onGroupingChosen);
    // The view has set gRulesChanged (a check box clicked, a new order).
    gridView_->setRulesChangedHandler([this] { emit rulesChanged(); });
    // With a custom policy, a right click emits customContextMenuRequested with a viewport
    // position, which suits indexAt and the viewport mapToGlobal in onRowMenuRequested.
    gridView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridView_, &QWidget::customContextMenuRequested, this, &FileListPanel::onRowMenuRequested);
    connect(gridView_, &FileGridView::rowDoubleClicked, this, &FileListPanel::onRowDoubleClicked);
}

void FileListPanel::buildControls()
{
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(pixelsAcross(105));
    for (const ColumnSwitch& s : columnSwitches()) {
        auto* box = new QCheckBox(QString::fromLatin1(s.caption), this);
        box->setObjectName(QString::fromLatin1(s.boxName));
        columnBoxes_.push_back(box);
        boxes->addWidget(box);
    }
    boxes->addStretch(1);
    groupByLabel_ = new QLabel(QStringLiteral("Group files b&y"), this);
    groupByLabel_->setObjectName(QStringLiteral("groupByLabel"));
    groupByList_ = new QComboBox(this);
    groupByList_->setObjectName(QStringLiteral("groupByList"));
    groupByList_->setEditable(false);  // pick from the list only
    groupByLabel_->setBuddy(groupByList_);
    boxes->addWidget(groupByLabel_);
    boxes->addWidget(groupByList_);

    gridView_ = new FileGridView(this);
    gridView_->setObjectName(QStringLiteral("gridView"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(pixelsDown(45));
    column->addLayout(boxes);
    // The stretch factor gives the grid all spare height below the row of boxes.
    column->addWidget(gridView_, 1);
}

void FileListPanel::buildMenuActions()
{
    // Slot i holds the action for command value i, which is how onRowMenuRequested finds an
    // entry's action by casting its command to size_t.
    for (size_t i = 0; i < kFileListCommandCount; ++i) {
        const FileListCommandRow& row = fileListCommandRow(static_cast<FileListCommand>(i));
        auto* action = new QAction(QString::fromLatin1(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.actionName));
        // The action's data carries the entry's report number.
        action->setData(row.reportId);
        const FileListCommand command = row.command;
        connect(action, &QAction::triggered, this, [this, command] { runMenuCommand(command); });
        // The actions are children of the panel, so they outlive every menu that shows them.
        menuActions_[i] = action;
    }
}

DesignSizes FileListPanel::designSizes() const
{
    // Each box, the grouping list and the grid are paired with a fixed design width and a zero
    // height.
    DesignSizes sizes;
    for (QCheckBox* box : columnBoxes_)
        sizes.push_back({box, QSize(855, 0)});
    sizes.push_back({groupByList_, QSize(1335, 0)});
    sizes.push_back({gridView_, QSize(5895, 0)});
    return sizes;
}

void FileListPanel::setPatternHasCounter(std::function<bool()> hasCounter)
{
    gridView_->setPatternHasCounter(std::move(hasCounter));
}

void FileListPanel::fillGroupByList()
{
    groupByList_->clear();
    groupByList_->addItems(groupByListTexts());
}

void FileListPanel::applyColumnBoxes()
{
    // Calling the handler directly syncs every column, which a toggled signal would not do for a
    // box set to the state it already had.
    for (size_t i = 0; i < columnBoxes_.size(); ++i)
        onColumnBoxToggled(columnBoxes_[i], columnSwitches()[i].item);
}

void FileListPanel::setControlsEnabled(bool on)
{
    // The caption label is left enabled; only the controls that act change state.
    groupByList_->setEnabled(on);
    for (QCheckBox* box : columnBoxes_)
        box->setEnabled(on);
    gridView_->setEnabled(on);
}

void FileListPanel::onColumnBoxToggled(QCheckBox* box, int item)
{
    // The view reports its own errors under the box's handler name.
    gridView_->setColumnSwitch(item, box->isChecked());
}

void FileListPanel::onGroupingChosen()
{
    // The view regroups, then marks the rules changed when a counter counts
    // the rows; it reports its own errors.
    gridView_->setGroupingIndex(groupByList_->currentIndex());
}

// A function-try-block: an error from revealing the file is reported under this scope's name and
// path, and never leaves the slot.
void FileListPanel::onRowDoubleClicked(const QString& path)
try {
    const ErrorScope scope("Form1.ReportControl1_RowDblClick(Row,Item)", [&] { return errValues(path); });
    revealInFileManager(path);
} catch (...) {
    reportCaughtError();
}

void FileListPanel::onRowMenuRequested(const QPoint& pos)
{
    const QModelIndex row = gridView_->indexAt(pos);
    // A click below the last row opens no menu.
    if (!row.isValid())
        return;
    try {
        const ErrorScope scope("Form1.ReportControl1_RowRClick(Row,Item)",
                               [&] { return errValues(row.row(), row.column()); });
        FileGrid* grid = gridView_->grid();
        // With no grid, or a negative record index for a group row, the entries are asked for as a
        // non-record row.
        const bool recordRow = grid && grid->recordAt(row) >= 0;
        // The menu lives on the stack and does not own the shared actions, so they survive its
        // destruction.
        QMenu menu(gridView_);
        for (const FileListMenuEntry& e : fileListMenuEntries(gridView_->groupingIndex(), recordRow)) {
            if (e.separatorAbove)
                menu.addSeparator();
            menu.addAction(menuActions_[static_cast<size_t>(e.command)]);
        }
        // The chosen command has run when exec() returns.
        menu.exec(gridView_->viewport()->mapToGlobal(pos));
    } catch (...) {
        reportCaughtError();
    }
}

void FileListPanel::runMenuCommand(FileListCommand command)
{
    const FileListCommandRow& row = fileListCommandRow(command);
    // Error reports know every menu entry's handler by this one name, with
    // the entry's number.
    try {
        const ErrorScope scope("Form1.CommandBars1_Execute(Control)", [&] { return errValues(row.reportId); });
        // A fresh asker is made for each command and ends when this call returns.
        DialogMaskAsker asker(this);
        // The selection getters are lambdas, so the selection is read only if and when the command
        // asks for it.
        row.run({.grid = gridView_->grid(),
                 .selectedDisplayRows = [this] { return selectedDisplayRows(); },
                 .selectedRowPath = [this] { return gridView_->selectedRowPath(); },
                 .maskAsker = asker,
                 .onRulesChanged = rulesChangedHandler()});
    } catch (...) {
        reportCaughtError();
    }
}

RulesChangedHandler FileListPanel::rulesChangedHandler()
{
    return [this] { emit rulesChanged(); };
}

std::vector<int> FileListPanel::selectedDisplayRows() const
{
    QItemSelectionModel* selection = gridView_->selectionModel();
    // With no selection model, the selection counts as an empty list of rows.
    return displayRowsOf(*gridView_->grid(), selection ? selection->selectedRows() : QModelIndexList());
}

}  // namespace brindle
