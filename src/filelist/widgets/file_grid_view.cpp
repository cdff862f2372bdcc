#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/group_caption.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>

#include "app/error.h"
#include "filelist/check_marks.h"
#include "filelist/grid_view_options.h"

namespace brindle {

FileGridView::FileGridView(QWidget* parent) : QTreeView(parent)
{
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setExpandsOnDoubleClick(false);
    // Groups cannot be closed by the user; a collapse from elsewhere is undone.
    setItemsExpandable(false);
    setRootIsDecorated(false);
    setIndentation(12);
    // No sort indicator: the rows start in the order they were added.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    header()->setStretchLastSection(false);

    connect(this, &QTreeView::doubleClicked, this, &FileGridView::onDoubleClicked);
    connect(this, &QTreeView::collapsed, this, &FileGridView::onCollapsed);
}

bool FileGridView::event(QEvent* e)
{
    // The Menu key opens the row menu at the current row, as a
    // right click there would. Qt would place it at the current cell, which
    // has no place once its column is hidden: the menu then opened at the
    // grid's corner, for the top row. Without a current row there is nothing
    // to act on.
    if (e->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = currentIndex();
        if (current.isValid()) {
            const int column = firstShownColumn();
            const QModelIndex cell = column >= 0 ? current.siblingAtColumn(column) : current;
            scrollTo(cell);
            const QRect row = visualRect(cell);
            // Row menus take viewport positions, as a right click gives them.
            emit customContextMenuRequested(QPoint(std::max(row.left(), 0) + row.height() / 2, row.center().y()));
        }
        e->accept();
        return true;
    }
    return QTreeView::event(e);
}

void FileGridView::setGrid(FileGrid* grid)
{
    if (grid_)
        disconnect(grid_, nullptr, this, nullptr);
    grid_ = grid;
    setModel(grid);
    if (!grid)
        return;
    setUpColumns();
    connect(grid, &QAbstractItemModel::modelReset, this, &FileGridView::afterRedisplay);
    connect(grid, &FileGrid::displayOrderChanged, this, &FileGridView::onOrderChanged);
    connect(grid, &FileGrid::checkClicked, this, &FileGridView::onCheckClicked);
    afterRedisplay();
}

void FileGridView::setUpColumns()
{
    // Columns in item order, with their widths and whether they can be resized.
    QHeaderView* h = header();
    int narrowest = h->minimumSectionSize();
    for (int item = 0; item < ItemCount; ++item)
        narrowest = std::min(narrowest, columnInfo(item).width);
    h->setMinimumSectionSize(narrowest);
    for (int item = 0; item < ItemCount; ++item) {
        const ColumnInfo& c = columnInfo(item);
        h->resizeSection(item, c.width);
        h->setSectionResizeMode(item, c.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        setColumnHidden(item, c.hiddenAlways);
    }
}

void FileGridView::afterRedisplay()
{
    if (!grid_)
        return;
    // Every group is open; group captions run across the whole row. The
    // groups open first: while a row spans, the tree looks up every row it
    // lays out among the spanning ones, at the cost of a persistent index
    // each, and the reset has just cleared them. A spanning row set in
    // display order is then found where the search for the last one ended.
    expandAll();
    for (int g = 0; g < grid_->groupCount(); ++g)
        setFirstColumnSpanned(g, QModelIndex(), true);
}

void FileGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // The tree view walks every row of a notice, even rows it does not show
    // (it looks each one up, refreshes its height and children, and takes a
    // rectangle per cell). Rows off screen are read afresh when they scroll in,
    // and no data change alters a row's height or children here (uniform rows,
    // groups hold what the last regrouping put in them), so only the rows on
    // screen need the tree's work.
    // Only the rows of one group (or of the ungrouped list) stand one below the
    // other on screen; group rows have their members between them.
    if (!grid_ || topLeft.parent() != bottomRight.parent() || topLeft.row() > bottomRight.row() ||
        grid_->recordAt(topLeft) < 0) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (!isVisible())
        return;
    const QModelIndex firstShown = indexAt(QPoint(0, 0));
    if (!firstShown.isValid()) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QModelIndex lastShown = indexAt(QPoint(0, viewport()->height() - 1));
    const int shownFrom = grid_->displayPosAt(firstShown);
    const int shownTo = lastShown.isValid() ? grid_->displayPosAt(lastShown) : grid_->displayRowCount() - 1;
    const int noticeFrom = grid_->displayPosAt(topLeft);
    if (shownFrom < 0 || shownTo < 0 || noticeFrom < 0) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const int noticeTo = noticeFrom + (bottomRight.row() - topLeft.row());
    const int from = std::max(noticeFrom, shownFrom);
    const int to = std::min(noticeTo, shownTo);
    if (from > to)
        return;
    QTreeView::dataChanged(topLeft.sibling(topLeft.row() + (from - noticeFrom), topLeft.column()),
                           bottomRight.sibling(topLeft.row() + (to - noticeFrom), bottomRight.column()), roles);
}

void FileGridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A group row is drawn through column 0, across the whole row; with that
    // column hidden the tree would leave the row blank, so draw its caption here.
    if (!grid_ || grid_->groupAt(index) < 0 || !isColumnHidden(0)) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    QStyleOptionViewItem heading = option;
    if (selectionModel() && selectionModel()->isSelected(index))
        heading.state |= QStyle::State_Selected;
    paintGroupCaptionAcross(*this, painter, heading, index);
}

QModelIndex FileGridView::indexAt(const QPoint& point) const
{
    // A heading spans its row from column 0; with that column hidden, its
    // index there has no place on screen, and a press on the heading could
    // neither select it nor give a row to the in-group commands. The column
    // under the point stands for it instead.
    const QModelIndex index = QTreeView::indexAt(point);
    if (!index.isValid() || !isColumnHidden(index.column()))
        return index;
    const int under = header()->logicalIndexAt(point.x());
    if (under >= 0 && !isColumnHidden(under))
        return index.siblingAtColumn(under);
    const int column = firstShownColumn();
    return column >= 0 ? index.siblingAtColumn(column) : index;
}

int FileGridView::firstShownColumn() const
{
    for (int v = 0; v < header()->count(); ++v) {
        const int column = header()->logicalIndex(v);
        if (!isColumnHidden(column))
            return column;
    }
    return -1;
}

void FileGridView::markRulesChanged() { ::brindle::markRulesChanged(rulesChanged_); }

void FileGridView::markRulesChangedIfCounted()
{
    // Counters count rows in display order: a new order changes their values.
    if (patternHasCounter_ && patternHasCounter_())
        markRulesChanged();
}

void FileGridView::setColumnSwitch(int item, bool shown)
{
    for (const ColumnSwitch& s : columnSwitches()) {
        if (s.item == item) {
            try {
                const ErrorScope scope(s.handler);
                setColumnHidden(item, !shown);
            } catch (...) {
                reportCaughtError();
            }
        }
    }
}

void FileGridView::setGroupingIndex(int index)
try {
    const ErrorScope scope("Form1.cmbGroupBy_Click");
    groupingIndex_ = index;
    if (!grid_)
        return;
    regrouping_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{regrouping_};
    grid_->setGrouping(groupingForIndex(index));
    markRulesChangedIfCounted();
} catch (...) {
    reportCaughtError();
}

void FileGridView::onOrderChanged()
{
    emit orderChanged();
    if (regrouping_)
        return;  // the grouping handler makes the one check itself
    try {
        const ErrorScope scope("Form1.ReportControl1_OrderChanged");
        markRulesChangedIfCounted();
    } catch (...) {
        reportCaughtError();
    }
}

void FileGridView::onCheckClicked(int record)
try {
    const ErrorScope scope("Form1.ReportControl1_ItemCheck(Row,Item)",
                           [&] { return errValues(record, int(ItemCheck)); });
    markRulesChanged();
    emit checkClicked(record);
} catch (...) {
    reportCaughtError();
}

QString FileGridView::selectedRowPath() const
{
    if (!grid_ || grid_->recordCount() == 0 || !selectionModel())
        return QString();
    int best = -1;
    int bestPos = -1;
    for (const QModelIndex& idx : selectionModel()->selectedRows()) {
        const int rec = grid_->recordAt(idx);
        const int pos = grid_->displayPosOfRecord(rec);
        if (rec >= 0 && pos >= 0 && (bestPos < 0 || pos < bestPos)) {
            best = rec;
            bestPos = pos;
        }
    }
    return best < 0 ? QString() : grid_->record(best).currentFullPath();
}

void FileGridView::onDoubleClicked(const QModelIndex& index)
try {
    const ErrorScope scope("Form1.ReportControl1_RowDblClick(Row,Item)",
                           [&] { return errValues(index.row(), index.column()); });
    if (!grid_ || grid_->recordAt(index) < 0)
        return;  // a group row
    emit rowDoubleClicked(selectedRowPath());
} catch (...) {
    reportCaughtError();
}

void FileGridView::onCollapsed(const QModelIndex& index)
try {
    const ErrorScope scope("Form1.ReportControl1_RowExpanded(Row)", [&] { return errValues(index.row()); });
    expand(index);
    emit collapseRefused(grid_ ? grid_->groupAt(index) : -1);
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
