/*
 * Implements the two report dialogs on a shared base. Each window keeps its rows as plain cell
 * lists in rows_, and redisplay() rebuilds a QStandardItemModel from them: one bold group row per
 * folder (cell 0) with the file rows beneath it. Every item carries its index into rows_ under
 * kRowIndexRole, which rowIndexAt uses to get from a grid index back to a row, and each subclass
 * turns a row's cells into a file path through pathOfRow. The free functions at the end create,
 * fill, show and destroy the two global windows.
 */
#include "renaming/widgets/report_window.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "app/error.h"
#include "app/shell.h"
#include "platform/names.h"
#include "app/widgets/window_config.h"
#include "app/window_placement.h"
#include "filelist/name_order.h"
#include "filelist/widgets/group_caption.h"
#include "platform/names.h"

namespace brindle {

namespace {

// Stored on every item, so a click on any column can be traced back to its entry in rows_; -1
// marks rows that stand for no file.
constexpr int kRowIndexRole = Qt::UserRole + 1;  // row index of a file row; -1 on a group row
const QColor kFailedRed = QColor::fromRgb(255, 0, 0);
const QColor kMarkerBlue = QColor::fromRgb(50, 100, 250);
// The failure report puts this text in cell 2 of each row; redisplay turns it red only in that
// column.
const QString kFailed = QStringLiteral("Failed");
// Both the caption of the arrow columns and the cell text the conflict report puts under them.
const QString kMarker = QStringLiteral(">>");

// The report grid. A group row's caption runs across the whole row; the
// grouping column itself is hidden, so the caption is drawn here.
class ReportGrid final : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // File rows, and any view that shows column 0, draw normally; only top-level group rows
        // with the grouping column hidden get their caption painted across. Both reports hide
        // column 0.
        if (index.parent().isValid() || !isColumnHidden(0)) {
            QTreeView::drawRow(painter, option, index);
            return;
        }
        paintGroupCaptionAcross(*this, painter, option, index);
    }
};

// Converts twips to pixels with the screen's horizontal ratio; it is used for vertical sizes as
// well.
int pixels(int twips) { return pixelsFromTwips(twips, screenTwipsPerPixelX()); }

// Each kind has its own stored placement, so the two windows are placed independently.
PlacementWindow placementOf(ReportKind kind)
{
    return kind == ReportKind::Failures ? PlacementWindow::FileErrorReport : PlacementWindow::FileConflictReport;
}

// Groups in the file list's own name order, which never depends on the
// order the rows came in.
bool folderLess(const QString& a, const QString& b) { return compareNames(a, b) < 0; }

}  // namespace

// A function-local static, created on first use and shared by every report window; an empty
// function makes showModally do nothing.
std::function<void(ReportWindow&)>& ReportWindow::modalShower()
{
    static std::function<void(ReportWindow&)> show = [](ReportWindow& w) { w.exec(); };
    return show;
}

ReportWindow::ReportWindow(ReportKind kind, const char* signatureName, const QString& caption,
                           std::vector<Column> columns, QWidget* owner)
    : QDialog(owner), kind_(kind), signatureName_(signatureName), columns_(std::move(columns))
{
    setObjectName(QString::fromLatin1(signatureName));
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    fileTree_ = new ReportGrid(this);
    fileTree_->setObjectName(QStringLiteral("fileTree"));
    countLabel_ = new QLabel(QStringLiteral("0 files"), this);
    countLabel_->setObjectName(QStringLiteral("countLabel"));
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setMinimumWidth(pixels(1095));
    okButton_->setDefault(true);  // Enter closes the report, and OK shows it

    // The grid fills the window but a margin; 150 twips below it stand the
    // count (left) and OK, right-aligned with the grid.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(pixels(120), pixels(120), pixels(120), pixels(120));
    layout->setSpacing(pixels(150));
    layout->addWidget(fileTree_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(countLabel_);
    bottom->addStretch(1);
    bottom->addWidget(okButton_);
    layout->addLayout(bottom);

    model_ = new QStandardItemModel(this);
    fileTree_->setModel(model_);

    connect(okButton_, &QPushButton::clicked, this, &ReportWindow::onOkClicked);
    // With the custom policy the view emits customContextMenuRequested with a position in viewport
    // coordinates, which onRowMenuRequested maps to the screen.
    fileTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fileTree_, &QWidget::customContextMenuRequested, this, &ReportWindow::onRowMenuRequested);
    connect(fileTree_, &QTreeView::doubleClicked, this, &ReportWindow::onRowDoubleClicked);
    // setUp stops the user from closing groups, but any group that still collapses is reopened by
    // onGroupCollapsed.
    connect(fileTree_, &QTreeView::collapsed, this, &ReportWindow::onGroupCollapsed);

    // Must follow setModel: setUp sets header labels on model_ and sizes the header sections those
    // labels create.
    setUp();

    // The row menu: its entries are made once and act on the selected row. It
    // is made after setUp(), which gives the window's controls the program's
    // font, so that it keeps the desktop's menu font.
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("rowMenu"));
    rowMenu_->addAction(makeRowAction(QStringLiteral("Open in Explorer"), "openInFileManagerAction",
                                     RowCommand::OpenInFileManager));
    rowMenu_->addAction(makeRowAction(QStringLiteral("Execute"), "executeAction", RowCommand::Execute));
    rowMenu_->addSeparator();
    rowMenu_->addAction(
        makeRowAction(QStringLiteral("Properties"), "showPropertiesAction", RowCommand::ShowProperties));
}

// Each action captures its command by value and, when triggered, acts on the first selected row at
// that moment.
QAction* ReportWindow::makeRowAction(const QString& caption, const char* name, RowCommand command)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, command] { runOnSelectedRow(command); });
    return action;
}

// For example, signature name "FileErrorReport" and handler "bnOK_Click" give
// "FileErrorReport.bnOK_Click".
QByteArray ReportWindow::signature(const char* handler) const { return signatureName_ + '.' + handler; }

void ReportWindow::setUp()
try {
    const ErrorScope scope(signature("Form_Load"));
    // Presentation: whole rows, no editing, groups that cannot be closed.
    fileTree_->setUniformRowHeights(true);
    fileTree_->setAllColumnsShowFocus(true);
    // Several rows may be selected; the row commands use only the first in display order.
    fileTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileTree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double-click is left to onRowDoubleClicked, and the user can neither open nor close groups;
    // setRootIsDecorated(false) drops the branch arrows.
    fileTree_->setExpandsOnDoubleClick(false);
    fileTree_->setItemsExpandable(false);
    fileTree_->setRootIsDecorated(false);
    fileTree_->setIndentation(12);
    fileTree_->header()->setStretchLastSection(false);
    // The columns, in cell order.
    QStringList captions;
    for (const Column& column : columns_)
        captions << QString::fromLatin1(column.caption);
    model_->setHorizontalHeaderLabels(captions);
    QHeaderView* header = fileTree_->header();
    // Caps the minimum section size at 40 so the 40-wide arrow columns are not widened by a larger
    // style minimum.
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), 40));
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& column = columns_[size_t(i)];
        header->resizeSection(i, column.width);
        header->setSectionResizeMode(i, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        // Hidden columns still hold their cells; both reports hide Path, whose text the group
        // caption shows instead.
        fileTree_->setColumnHidden(i, !column.shown);
    }
    restoreWindowPlacement(this, placementOf(kind_));
    applyCommonFont(this);
} catch (...) {
    reportCaughtError();
}

void ReportWindow::savePlacement()
{
    // placementSaved_ is set before the save, so a save that throws is not tried again either.
    if (placementSaved_)
        return;
    placementSaved_ = true;
    try {
        const ErrorScope scope(signature("Form_Unload(Cancel)"), [] { return errValues(0); });
        saveWindowPlacement(this, placementOf(kind_));
    } catch (...) {
        reportCaughtError();
    }
}

void ReportWindow::clearRows()
{
    // Only the stored rows go; the grid keeps showing the old ones until redisplay() runs.
    rows_.clear();
}

QString ReportWindow::countCaption() const { return countLabel_->text(); }

void ReportWindow::setCountCaption(const QString& caption) { countLabel_->setText(caption); }

void ReportWindow::redisplay()
{
    // Removing the group rows removes their file rows with them.
    model_->removeRows(0, model_->rowCount());
    // Keys are folder texts ordered by compareNames; rows with the same folder text share one
    // group, keeping the order in which their indices were pushed. For example, folders B, A, B at
    // rows 0 to 2 give group A with [1] and group B with [0, 2], when compareNames puts A first.
    std::map<QString, std::vector<int>, decltype(&folderLess)> groups(&folderLess);
    for (int i = 0; i < recordCount(); ++i)
        groups[rows_[size_t(i)].value(0)].push_back(i);
    const int columnCount = int(columns_.size());
    for (const auto& [folder, members] : groups) {
        // For example, a folder holding two listed files gets "Path: <its display name> (2)".
        auto* group = new QStandardItem(QStringLiteral("Path: %1 (%2)").arg(platform::displayName(folder)).arg(members.size()));
        group->setData(-1, kRowIndexRole);
        // Group rows are enabled but not selectable, so selection, and with it the row commands,
        // reaches only file rows.
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
        for (int row : members) {
            QList<QStandardItem*> items;
            const QStringList& cells = rows_[size_t(row)];
            // A cell past the columns is the row's explanation, shown when the
            // pointer rests on the row.
            const QString explanation = cells.value(columnCount);
            for (int c = 0; c < columnCount; ++c) {
                auto* item = new QStandardItem(platform::displayName(cells.value(c)));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
                item->setData(row, kRowIndexRole);
                if (!explanation.isEmpty())
                    item->setToolTip(explanation);
                // In the failure report column 2 is also captioned ">>", so this test comes first
                // and wins there; other arrow columns, found by caption, turn blue.
                if (cells.value(c) == kFailed && c == 2) {
                    item->setForeground(kFailedRed);
                    item->setTextAlignment(Qt::AlignCenter);
                } else if (QLatin1String(columns_[size_t(c)].caption) == kMarker) {
                    item->setForeground(kMarkerBlue);
                    item->setTextAlignment(Qt::AlignCenter);
                }
                items << item;
            }
            group->appendRow(items);
        }
        model_->appendRow(group);
    }
    // Spans are set by model row number, so they are applied once every group is in place;
    // together with ReportGrid they let the caption run across the row.
    for (int g = 0; g < model_->rowCount(); ++g)
        fileTree_->setFirstColumnSpanned(g, QModelIndex(), true);
    fileTree_->expandAll();
}

int ReportWindow::rowIndexAt(const QModelIndex& index) const
{
    // Invalid indexes and top-level group rows give -1; for a file row the index stored in column
    // 0 is checked against rows_, so a grid left over from before clearRows() yields -1 instead of
    // an out-of-range row.
    if (!index.isValid() || !index.parent().isValid())
        return -1;
    const int row = index.siblingAtColumn(0).data(kRowIndexRole).toInt();
    return row >= 0 && row < recordCount() ? row : -1;
}

QString ReportWindow::rowPath(const QModelIndex& index) const
{
    const int row = rowIndexAt(index);
    return row < 0 ? QString() : pathOfRow(rows_[size_t(row)]);
}

QString ReportWindow::selectedRowPath() const
{
    // No rows or no selection model means no path.
    if (recordCount() == 0 || !fileTree_->selectionModel())
        return QString();
    // The first selected row as the grid shows it: by group, then by row.
    QModelIndex first;
    auto key = [](const QModelIndex& i) {
        // A group keys as (group, -1) and a file row as (group, row), so a group sorts before its
        // own rows; selectedRows() is not relied on to come in display order, hence the search for
        // the minimum.
        return i.parent().isValid() ? std::make_pair(i.parent().row(), i.row()) : std::make_pair(i.row(), -1);
    };
    for (const QModelIndex& index : fileTree_->selectionModel()->selectedRows()) {
        if (!first.isValid() || key(index) < key(first))
            first = index;
    }
    // With nothing selected, first stays invalid and rowPath gives an empty string.
    return rowPath(first);
}

void ReportWindow::runOnSelectedRow(RowCommand command)
try {
    // The error report shows the command's menu id, as the main grid's menu does.
    const ErrorScope scope(signature("CommandBars1_Execute(Control)"),
                           [&] { return errValues(rowCommandId(command)); });
    // The path may be empty when nothing is selected; runRowCommand receives it as it is.
    runRowCommand(command, selectedRowPath());
} catch (...) {
    reportCaughtError();
}

void ReportWindow::onRowMenuRequested(const QPoint& pos)
{
    // Taken before the scope so that the error values can report the clicked row and column.
    const QModelIndex row = fileTree_->indexAt(pos);
    try {
        const ErrorScope scope(signature("ReportControl1_RowRClick(Row,Item)"),
                               [&] { return errValues(row.row(), row.column()); });
        if (rowIndexAt(row) < 0)
            return;  // no menu on a group row or outside the rows
        // pos is in viewport coordinates, hence the mapping through the viewport rather than
        // through the tree.
        rowMenu_->exec(fileTree_->viewport()->mapToGlobal(pos));
    } catch (...) {
        reportCaughtError();
    }
}

void ReportWindow::onRowDoubleClicked(const QModelIndex& index)
try {
    const ErrorScope scope(signature("ReportControl1_RowDblClick(Row,Item)"),
                           [&] { return errValues(index.row(), index.column()); });
    // The index only decides whether a file row was hit; the file revealed comes from
    // selectedRowPath().
    if (rowIndexAt(index) < 0)
        return;
    revealInFileManager(selectedRowPath());
} catch (...) {
    reportCaughtError();
}

void ReportWindow::onGroupCollapsed(const QModelIndex& index)
try {
    const ErrorScope scope(signature("ReportControl1_RowExpanded(Row)"), [&] { return errValues(index.row()); });
    // Reopens any group that collapses, so every group stays open.
    fileTree_->expand(index);
} catch (...) {
    reportCaughtError();
}

void ReportWindow::onOkClicked()
try {
    const ErrorScope scope(signature("bnOK_Click"));
    // OK only hides; the window keeps its rows until it is refilled or destroyReportWindows
    // releases it.
    hide();
} catch (...) {
    reportCaughtError();
}

void ReportWindow::showModally()
{
    if (modalShower())
        modalShower()(*this);
}

// --- The failure report ------------------------------------------------------

FailureReportWindow::FailureReportWindow(QWidget* owner)
    : ReportWindow(ReportKind::Failures, "FileErrorReport", QStringLiteral("Renaming failure"),
                   {{"Path", 150, true, false},
                    {"Source file name", 220, true, true},
                    {">>", 40, false, true},
                    {"New file name", 220, true, true}},
                   owner)
{
}

void FailureReportWindow::appendRow(const QString& folder, const QString& fileName, const QString& newFileName,
                                    const QString& reason)
{
    // Five cells: four for the columns plus the reason, which redisplay makes the row's tooltip;
    // kFailed sits under the ">>" column.
    addRow({folder, fileName, kFailed, newFileName, reason});
}

void FailureReportWindow::setRows(const std::vector<FailureReportRow>& rows)
{
    clearRows();
    // The run's parent name and date are shown nowhere.
    for (const FailureReportRow& r : rows)
        appendRow(r.folder, r.name, r.attemptedName, r.reason);
    // The grid is rebuilt once after all rows, not after each.
    redisplay();
}

// The folder ends in the separator, so "/in/" and "a.txt" give "/in/a.txt".
QString FailureReportWindow::pathOfRow(const QStringList& cells) const { return cells.value(0) + cells.value(1); }

// --- The conflict report -----------------------------------------------------

ConflictReportWindow::ConflictReportWindow(QWidget* owner)
    : ReportWindow(ReportKind::Conflicts, "FileConflictReport", QStringLiteral("Resolved conflicts"),
                   {{"Path", 150, true, false},
                    {"Source file name", 220, true, true},
                    {">>", 40, false, true},
                    {"Planned file name", 220, true, true},
                    {">>", 40, false, true},
                    {"Final file name", 220, true, true},
                    {"NewPath", 150, true, false}},
                   owner)
{
}

void ConflictReportWindow::appendRow(const QString& sourceFolder, const QString& outputFolder,
                                   const QString& fileName, const QString& finalFileName,
                                   const QString& plannedFileName)
{
    // The cells follow the seven columns; the output folder goes last, into the hidden NewPath
    // column.
    addRow({sourceFolder, fileName, kMarker, plannedFileName, kMarker, finalFileName, outputFolder});
}

void ConflictReportWindow::setRows(const std::vector<ConflictReportRow>& rows)
{
    clearRows();
    for (const ConflictReportRow& r : rows)
        appendRow(r.sourceFolder, r.destinationFolder, r.originalName, r.finalName, r.plannedName);
    redisplay();
}

QString ConflictReportWindow::pathOfRow(const QStringList& cells) const
{
    // An empty output folder means a rename in place, so the source folder is used: source "/a/",
    // output "" and final name "x (1).txt" give "/a/x (1).txt".
    const QString folder = cells.value(6).isEmpty() ? cells.value(0) : cells.value(6);
    return folder + cells.value(5);
}

// --- The two windows of the program -------------------------------------------

void createReportWindows(QWidget* owner)
{
    const ErrorScope scope("mMain.CreateReportWindows");
    // A window that already exists is kept, so repeated calls create no second one.
    if (!gFailureReportWindow)
        gFailureReportWindow = new FailureReportWindow(owner);
    if (!gConflictReportWindow)
        gConflictReportWindow = new ConflictReportWindow(owner);
}

void destroyReportWindows()
{
    const ErrorScope scope("Form1.UnloadReportWindows");
    // Local QPointers reach each window once even though the globals are cleared after the loop; a
    // window already deleted reads as null and is skipped.
    for (QPointer<ReportWindow> window : {QPointer<ReportWindow>(gFailureReportWindow.data()),
                                          QPointer<ReportWindow>(gConflictReportWindow.data())}) {
        if (!window)
            continue;
        window->hide();
        window->savePlacement();
        // The deletion waits for the event loop, and the globals are reset below so nothing
        // reaches the window in between.
        window->deleteLater();
    }
    gFailureReportWindow = nullptr;
    gConflictReportWindow = nullptr;
}

void fillReportWindows(const RunSession& session)
{
    // Only existing windows are filled; nothing is created here.
    if (gFailureReportWindow)
        gFailureReportWindow->setRows(session.failures);
    if (gConflictReportWindow)
        gConflictReportWindow->setRows(session.conflicts);
}

void showRunReport(ReportKind kind, const QString& countCaption, const RunSession& session, QWidget* owner)
{
    const ErrorScope scope("Form1.ShowReport(kind,countCaption)", [&] { return errValues(int(kind), countCaption); });
    // Windows that are there already hold the run's rows (the run fills
    // them as it ends); new ones are filled here.
    if (!gFailureReportWindow || !gConflictReportWindow) {
        createReportWindows(owner);
        fillReportWindows(session);
    }
    ReportWindow* window = kind == ReportKind::Failures ? static_cast<ReportWindow*>(gFailureReportWindow)
                                                        : static_cast<ReportWindow*>(gConflictReportWindow);
    window->setCountCaption(countCaption);
    // The caption is set first; the default shower runs exec(), which returns once the window is
    // hidden.
    window->showModally();
}

}  // namespace brindle
