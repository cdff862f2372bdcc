#include "renaming/widgets/report_window.h"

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
#include "app/row_commands.h"
#include "app/shell.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/window_config.h"
#include "app/window_placement.h"
#include "filelist/widgets/group_caption.h"
#include "platform/names.h"

namespace brindle {

namespace {

constexpr int kRecordRole = Qt::UserRole + 1;  // record index of a file row; -1 on a group row
const QColor kFailedRed = QColor::fromRgb(255, 0, 0);
const QColor kMarkerBlue = QColor::fromRgb(50, 100, 250);
const QString kFailed = QStringLiteral("Failed");
const QString kMarker = QStringLiteral(">>");

// The report grid. A group row's caption runs across the whole row; the
// grouping column itself is hidden, so the caption is drawn here.
class ReportGrid final : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.parent().isValid() || !isColumnHidden(0)) {
            QTreeView::drawRow(painter, option, index);
            return;
        }
        paintGroupCaptionAcross(*this, painter, option, index);
    }
};

int pixels(int twips) { return pixelsFromTwips(twips, screenTwipsPerPixelX()); }

// Groups in ascending order: ignoring case first, then exactly, so that the
// order never depends on the order the rows came in.
bool folderLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

std::function<void(ReportWindow&)>& ReportWindow::modalShower()
{
    static std::function<void(ReportWindow&)> show = [](ReportWindow& w) { w.exec(); };
    return show;
}

ReportWindow::ReportWindow(ReportKind kind, const char* name, const QString& caption, std::vector<Column> columns,
                           QWidget* owner)
    : QDialog(owner), kind_(kind), name_(name), columns_(std::move(columns))
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    TabControlPage1 = new QWidget(this);
    TabControlPage1->setObjectName(QStringLiteral("TabControlPage1"));
    outer->addWidget(TabControlPage1);

    ReportControl1 = new ReportGrid(TabControlPage1);
    ReportControl1->setObjectName(QStringLiteral("ReportControl1"));
    lbFilesCount = new QLabel(QStringLiteral("0 files"), TabControlPage1);
    lbFilesCount->setObjectName(QStringLiteral("lbFilesCount"));
    bnOK = new QPushButton(QStringLiteral("OK"), TabControlPage1);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnOK->setMinimumWidth(pixels(1095));

    // The grid fills the window but a margin; 150 twips below it stand the
    // count (left) and OK, right-aligned with the grid.
    auto* page = new QVBoxLayout(TabControlPage1);
    page->setContentsMargins(pixels(120), pixels(120), pixels(120), pixels(120));
    page->setSpacing(pixels(150));
    page->addWidget(ReportControl1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbFilesCount);
    bottom->addStretch(1);
    bottom->addWidget(bnOK);
    page->addLayout(bottom);

    model_ = new QStandardItemModel(this);
    ReportControl1->setModel(model_);

    connect(bnOK, &QPushButton::clicked, this, &ReportWindow::bnOK_Click);
    ReportControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ReportControl1, &QWidget::customContextMenuRequested, this, &ReportWindow::onRowRClick);
    connect(ReportControl1, &QTreeView::doubleClicked, this, &ReportWindow::onRowDblClick);
    connect(ReportControl1, &QTreeView::collapsed, this, &ReportWindow::onCollapsed);

    Form_Load();
}

QByteArray ReportWindow::signature(const char* handler) const { return name_ + '.' + handler; }

void ReportWindow::Form_Load()
{
    eventGuard(signature("Form_Load").constData(), [&] {
        // Presentation: whole rows, no editing, groups that cannot be closed.
        ReportControl1->setUniformRowHeights(true);
        ReportControl1->setAllColumnsShowFocus(true);
        ReportControl1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ReportControl1->setSelectionBehavior(QAbstractItemView::SelectRows);
        ReportControl1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ReportControl1->setExpandsOnDoubleClick(false);
        ReportControl1->setItemsExpandable(false);
        ReportControl1->setRootIsDecorated(false);
        ReportControl1->setIndentation(12);
        ReportControl1->header()->setStretchLastSection(false);
        // The columns, in item order.
        QStringList captions;
        for (const Column& c : columns_)
            captions << QString::fromLatin1(c.caption);
        model_->setHorizontalHeaderLabels(captions);
        QHeaderView* h = ReportControl1->header();
        h->setMinimumSectionSize(std::min(h->minimumSectionSize(), 40));
        for (int i = 0; i < int(columns_.size()); ++i) {
            h->resizeSection(i, columns_[size_t(i)].width);
            h->setSectionResizeMode(i, columns_[size_t(i)].resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
            ReportControl1->setColumnHidden(i, !columns_[size_t(i)].shown);
        }
        GetWindowConfig(this, kind_ == ReportKind::Failures ? PlacementWindow::FileErrorReport
                                                            : PlacementWindow::FileConflictReport);
        ApplyFont(this);
    });
}

void ReportWindow::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    eventGuard(signature("Form_Unload(Cancel)").constData(), [] { return errValues(0); }, [&] {
        SaveWindowConfig(this, kind_ == ReportKind::Failures ? PlacementWindow::FileErrorReport
                                                             : PlacementWindow::FileConflictReport);
    });
}

void ReportWindow::clearRecords()
{
    rows_.clear();
}

void ReportWindow::redisplay()
{
    model_->removeRows(0, model_->rowCount());
    std::map<QString, std::vector<int>, decltype(&folderLess)> groups(&folderLess);
    for (int i = 0; i < recordCount(); ++i)
        groups[rows_[size_t(i)].value(0)].push_back(i);
    const int markerColumns = int(columns_.size());
    for (const auto& [folder, members] : groups) {
        auto* group = new QStandardItem(QStringLiteral("Path: %1 (%2)").arg(folder).arg(members.size()));
        group->setData(-1, kRecordRole);
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
        for (int rec : members) {
            QList<QStandardItem*> items;
            const QStringList& texts = rows_[size_t(rec)];
            for (int c = 0; c < markerColumns; ++c) {
                auto* item = new QStandardItem(texts.value(c));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
                item->setData(rec, kRecordRole);
                if (texts.value(c) == kFailed && c == 2) {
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
    for (int g = 0; g < model_->rowCount(); ++g)
        ReportControl1->setFirstColumnSpanned(g, QModelIndex(), true);
    ReportControl1->expandAll();
}

int ReportWindow::recordAt(const QModelIndex& index) const
{
    if (!index.isValid() || !index.parent().isValid())
        return -1;
    const int rec = index.siblingAtColumn(0).data(kRecordRole).toInt();
    return rec >= 0 && rec < recordCount() ? rec : -1;
}

QString ReportWindow::rowPath(const QModelIndex& index) const
{
    const int rec = recordAt(index);
    return rec < 0 ? QString() : pathOfRow(rows_[size_t(rec)]);
}

QString ReportWindow::selectedRowPath() const
{
    if (recordCount() == 0 || !ReportControl1->selectionModel())
        return QString();
    // The first selected row as the grid shows it: by group, then by row.
    QModelIndex first;
    auto key = [](const QModelIndex& i) {
        return i.parent().isValid() ? std::make_pair(i.parent().row(), i.row()) : std::make_pair(i.row(), -1);
    };
    for (const QModelIndex& idx : ReportControl1->selectionModel()->selectedRows()) {
        if (!first.isValid() || key(idx) < key(first))
            first = idx;
    }
    return rowPath(first);
}

std::unique_ptr<QMenu> ReportWindow::buildRowPopup()
{
    auto menu = std::make_unique<QMenu>(this);
    AddButton(menu.get(), kCmdOpenInExplorer, QStringLiteral("Open in Explorer"), false);
    AddButton(menu.get(), kCmdExecute, QStringLiteral("Execute"), false);
    AddButton(menu.get(), kCmdProperties, QStringLiteral("Properties"), true);
    connect(menu.get(), &QMenu::triggered, this, [this](QAction* a) { CommandBars1_Execute(commandIdOf(a)); });
    return menu;
}

void ReportWindow::CommandBars1_Execute(int id)
{
    eventGuard(signature("CommandBars1_Execute(Control)").constData(), [&] { return errValues(id); },
               [&] { RunRowCommand(id, selectedRowPath()); });
}

void ReportWindow::onRowRClick(const QPoint& pos)
{
    const QModelIndex row = ReportControl1->indexAt(pos);
    eventGuard(signature("ReportControl1_RowRClick(Row,Item)").constData(),
               [&] { return errValues(row.row(), row.column()); }, [&] {
                   if (recordAt(row) < 0)
                       return;  // no popup on a group row or outside the rows
                   const std::unique_ptr<QMenu> menu = buildRowPopup();
                   menu->exec(ReportControl1->viewport()->mapToGlobal(pos));
               });
}

void ReportWindow::onRowDblClick(const QModelIndex& index)
{
    eventGuard(signature("ReportControl1_RowDblClick(Row,Item)").constData(),
               [&] { return errValues(index.row(), index.column()); }, [&] {
                   if (recordAt(index) < 0)
                       return;
                   OpenInExplorerList(selectedRowPath());
               });
}

void ReportWindow::onCollapsed(const QModelIndex& index)
{
    eventGuard(signature("ReportControl1_RowExpanded(Row)").constData(), [&] { return errValues(index.row()); },
               [&] { ReportControl1->expand(index); });
}

void ReportWindow::bnOK_Click()
{
    eventGuard(signature("bnOK_Click").constData(), [&] { hide(); });
}

void ReportWindow::showModally()
{
    if (modalShower())
        modalShower()(*this);
}

// --- The failure report ------------------------------------------------------

FileErrorReport::FileErrorReport(QWidget* owner)
    : ReportWindow(ReportKind::Failures, "FileErrorReport", QStringLiteral("Renaming failure"),
                   {{"Path", 150, true, false},
                    {"Source file name", 220, true, true},
                    {">>", 40, false, true},
                    {"New file name", 220, true, true}},
                   owner)
{
}

void FileErrorReport::AddRecord(const QString&, const QString& pPatn, const QString& pFileName, const QString&,
                                const QString& pNewFileName)
{
    appendRow({pPatn, pFileName, kFailed, pNewFileName});
}

void FileErrorReport::setRows(const std::vector<FailureReportRow>& rows)
{
    clearRecords();
    for (const FailureReportRow& r : rows)
        AddRecord(r.pParentName, r.pPatn, r.pFileName, r.pDate, r.pNewFileName);
    redisplay();
}

QString FileErrorReport::pathOfRow(const QStringList& items) const { return items.value(0) + items.value(1); }

// --- The conflict report -----------------------------------------------------

FileConflictReport::FileConflictReport(QWidget* owner)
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

void FileConflictReport::AddRecord(const QString& pPatn, const QString& pNewPatn, const QString& pFileName,
                                   const QString& pFinalFileName, const QString& pPlannedFileName)
{
    appendRow({pPatn, pFileName, kMarker, pPlannedFileName, kMarker, pFinalFileName, pNewPatn});
}

void FileConflictReport::setRows(const std::vector<ConflictReportRow>& rows)
{
    clearRecords();
    for (const ConflictReportRow& r : rows)
        AddRecord(r.pPatn, r.pNewPatn, r.pFileName, r.pFinalFileName, r.pPlannedFileName);
    redisplay();
}

QString FileConflictReport::pathOfRow(const QStringList& items) const
{
    const QString folder = items.value(6).isEmpty() ? items.value(0) : items.value(6);
    return folder + items.value(5);
}

// --- The two windows of the program -------------------------------------------

void createReportWindows(QWidget* owner)
{
    errGuard("mMain.CreateReportWindows", [&] {
        if (!gFileErrorReport)
            gFileErrorReport = new FileErrorReport(owner);
        if (!gFileConflictReport)
            gFileConflictReport = new FileConflictReport(owner);
    });
}

void unloadReportWindows()
{
    errGuard("Form1.UnloadReportWindows", [&] {
        for (QPointer<ReportWindow> w : {QPointer<ReportWindow>(gFileErrorReport.data()),
                                         QPointer<ReportWindow>(gFileConflictReport.data())}) {
            if (!w)
                continue;
            w->hide();
            w->Form_Unload();
            w->deleteLater();
        }
        gFileErrorReport = nullptr;
        gFileConflictReport = nullptr;
    });
}

void fillReportWindows(const RunSession& session)
{
    if (gFileErrorReport)
        gFileErrorReport->setRows(session.failures);
    if (gFileConflictReport)
        gFileConflictReport->setRows(session.conflicts);
}

void showRunReport(ReportKind kind, const QString& countCaption, const RunSession& session, QWidget* owner)
{
    errGuard("Form1.ShowReport(kind,countCaption)", [&] { return errValues(int(kind), countCaption); }, [&] {
        if (!gFileErrorReport || !gFileConflictReport)
            createReportWindows(owner);
        ReportWindow* w = nullptr;
        if (kind == ReportKind::Failures) {
            gFileErrorReport->setRows(session.failures);
            w = gFileErrorReport;
        } else {
            gFileConflictReport->setRows(session.conflicts);
            w = gFileConflictReport;
        }
        w->lbFilesCount->setText(countCaption);
        w->showModally();
    });
}

}  // namespace brindle
