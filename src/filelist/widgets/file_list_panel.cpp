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
#include "app/row_commands.h"
#include "app/shell.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/mask_dialog.h"

namespace brindle {

namespace {

// Each command's action and what it runs.
struct MenuCommand {
    FileListCommand command;
    const char* actionName;
    void (FileListPanel::*run)();
};

}  // namespace

FileListPanel::FileListPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fileListPanel"));
    buildControls();
    buildMenuActions();

    for (size_t i = 0; i < columnBoxes_.size(); ++i) {
        QCheckBox* box = columnBoxes_[i];
        const int item = columnSwitches()[i].item;
        connect(box, &QCheckBox::toggled, this, [this, box, item] { onColumnBoxToggled(box, item); });
    }
    connect(groupByList_, &QComboBox::currentIndexChanged, this, &FileListPanel::onGroupingChosen);
    // The view has set gRulesChanged (a check box clicked, a new order).
    gridView_->setRulesChangedHandler([this] { emit rulesChanged(); });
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
    column->addWidget(gridView_, 1);
}

void FileListPanel::buildMenuActions()
{
    using C = FileListCommand;
    static const MenuCommand commands[] = {
        {C::CheckAll, "checkAllAction", &FileListPanel::checkAll},
        {C::CheckByMask, "checkByMaskAction", &FileListPanel::checkByMask},
        {C::UncheckAll, "uncheckAllAction", &FileListPanel::uncheckAll},
        {C::UncheckByMask, "uncheckByMaskAction", &FileListPanel::uncheckByMask},
        {C::InvertCheckMarks, "invertCheckMarksAction", &FileListPanel::invertCheckMarks},
        {C::CheckAllInGroup, "checkAllInGroupAction", &FileListPanel::checkAllInGroup},
        {C::CheckByMaskInGroup, "checkByMaskInGroupAction", &FileListPanel::checkByMaskInGroup},
        {C::UncheckAllInGroup, "uncheckAllInGroupAction", &FileListPanel::uncheckAllInGroup},
        {C::UncheckByMaskInGroup, "uncheckByMaskInGroupAction", &FileListPanel::uncheckByMaskInGroup},
        {C::InvertCheckMarksInGroup, "invertCheckMarksInGroupAction", &FileListPanel::invertCheckMarksInGroup},
        {C::OpenInFileManager, "openInFileManagerAction", &FileListPanel::openInFileManager},
        {C::Execute, "executeAction", &FileListPanel::execute},
        {C::ShowProperties, "showPropertiesAction", &FileListPanel::showProperties},
    };
    // Every entry the menu can hold: grouped, on a file row.
    for (const FileListMenuEntry& e : fileListMenuEntries(1, true)) {
        for (const MenuCommand& c : commands) {
            if (c.command != e.command)
                continue;
            auto* action = new QAction(e.caption, this);
            action->setObjectName(QString::fromLatin1(c.actionName));
            action->setData(e.reportId);
            const auto run = c.run;
            connect(action, &QAction::triggered, this, [this, action, run] { runMenuCommand(action, run); });
            menuActions_[e.command] = action;
        }
    }
}

DesignSizes FileListPanel::designSizes() const
{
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
    for (size_t i = 0; i < columnBoxes_.size(); ++i)
        onColumnBoxToggled(columnBoxes_[i], columnSwitches()[i].item);
}

void FileListPanel::setControlsEnabled(bool on)
{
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
    if (!row.isValid())
        return;
    try {
        const ErrorScope scope("Form1.ReportControl1_RowRClick(Row,Item)",
                               [&] { return errValues(row.row(), row.column()); });
        FileGrid* grid = gridView_->grid();
        const bool recordRow = grid && grid->recordAt(row) >= 0;
        QMenu menu(gridView_);
        for (const FileListMenuEntry& e : fileListMenuEntries(gridView_->groupingIndex(), recordRow)) {
            // A separator before the first entry would only be an empty line.
            if (e.beginGroup && !menu.actions().isEmpty())
                menu.addSeparator();
            menu.addAction(menuActions_.at(e.command));
        }
        // The chosen command has run when exec() returns.
        menu.exec(gridView_->viewport()->mapToGlobal(pos));
    } catch (...) {
        reportCaughtError();
    }
}

void FileListPanel::runMenuCommand(const QAction* entry, void (FileListPanel::*command)())
try {
    // Error reports know every menu entry's handler by this one name, with
    // the entry's number.
    const ErrorScope scope("Form1.CommandBars1_Execute(Control)", [&] { return errValues(entry->data().toInt()); });
    (this->*command)();
} catch (...) {
    reportCaughtError();
}

RulesChangedHandler FileListPanel::rulesChangedHandler()
{
    return [this] { emit rulesChanged(); };
}

std::vector<int> FileListPanel::selectedDisplayRows() const
{
    QItemSelectionModel* selection = gridView_->selectionModel();
    return displayRowsOf(*gridView_->grid(), selection ? selection->selectedRows() : QModelIndexList());
}

// Each check command acts on the grid the view shows; without one there is
// nothing to check. The engine's commands share the slots' names, hence the
// qualified calls.

void FileListPanel::checkAll()
{
    if (FileGrid* grid = gridView_->grid())
        ::brindle::checkAll(*grid, rulesChangedHandler());
}

void FileListPanel::checkByMask()
{
    if (FileGrid* grid = gridView_->grid()) {
        DialogMaskAsker asker(this);
        ::brindle::checkByMask(*grid, asker, rulesChangedHandler());
    }
}

void FileListPanel::uncheckAll()
{
    if (FileGrid* grid = gridView_->grid())
        ::brindle::uncheckAll(*grid, rulesChangedHandler());
}

void FileListPanel::uncheckByMask()
{
    if (FileGrid* grid = gridView_->grid()) {
        DialogMaskAsker asker(this);
        ::brindle::uncheckByMask(*grid, asker, rulesChangedHandler());
    }
}

void FileListPanel::invertCheckMarks()
{
    if (FileGrid* grid = gridView_->grid())
        ::brindle::invertCheckMarks(*grid, rulesChangedHandler());
}

void FileListPanel::checkAllInGroup()
{
    if (FileGrid* grid = gridView_->grid())
        ::brindle::checkAllInGroup(*grid, selectedDisplayRows(), rulesChangedHandler());
}

void FileListPanel::checkByMaskInGroup()
{
    if (FileGrid* grid = gridView_->grid()) {
        DialogMaskAsker asker(this);
        ::brindle::checkByMaskInGroup(*grid, selectedDisplayRows(), asker, rulesChangedHandler());
    }
}

void FileListPanel::uncheckAllInGroup()
{
    if (FileGrid* grid = gridView_->grid())
        ::brindle::uncheckAllInGroup(*grid, selectedDisplayRows(), rulesChangedHandler());
}

void FileListPanel::uncheckByMaskInGroup()
{
    if (FileGrid* grid = gridView_->grid()) {
        DialogMaskAsker asker(this);
        ::brindle::uncheckByMaskInGroup(*grid, selectedDisplayRows(), asker, rulesChangedHandler());
    }
}

void FileListPanel::invertCheckMarksInGroup()
{
    if (FileGrid* grid = gridView_->grid())
        ::brindle::invertCheckMarksInGroup(*grid, selectedDisplayRows(), rulesChangedHandler());
}

// The row commands act on the first selected row's file where it is now; with
// no file row selected they explain that nothing can be opened.

void FileListPanel::openInFileManager() { runRowCommand(RowCommand::OpenInFileManager, gridView_->selectedRowPath()); }

void FileListPanel::execute() { runRowCommand(RowCommand::Execute, gridView_->selectedRowPath()); }

void FileListPanel::showProperties() { runRowCommand(RowCommand::ShowProperties, gridView_->selectedRowPath()); }

}  // namespace brindle
